// List boxes: a QListWidget. Selecting a row or double-clicking an item goes to the model
// (Control::choose, doubleClick). An owner-drawn list (LBS_OWNERDRAWFIXED / VARIABLE) has each
// item drawn by its parent's onDrawItem, on an image of the item's size.
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/dc_paint.h"
#include "w16/ui/qt/control_kinds.h"
#include "w16/ui/qt/qt_dc.h"
#include "w16/ui/qt/qt_view.h"

namespace w16::qt {

namespace {

class OwnerDrawDelegate final : public QStyledItemDelegate {
 public:
  OwnerDrawDelegate(Control& control, QObject* parent)
      : QStyledItemDelegate(parent), control_(control) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    Window* owner = control_.parent();
    const QRect r = option.rect;
    if (owner == nullptr || r.isEmpty()) return;
    auto dc = QtDC::onImage(SIZE{r.width(), r.height()});
    // The parent draws at the item's place in the control, which is the image's corner.
    dc->SetViewportOrg(-r.x(), -r.y());
    DrawItemInfo item;
    item.control = &control_;
    item.itemIndex = index.row();
    item.rect = Rect{r.x(), r.y(), r.width(), r.height()};
    item.selected = (option.state & QStyle::State_Selected) != 0;
    item.focused = (option.state & QStyle::State_HasFocus) != 0;
    item.itemData = control_.itemData(index.row());
    {
      PaintTarget target(control_, *dc);
      owner->onDrawItem(item);
    }
    dc->end();
    painter->drawImage(r.topLeft(), *dc->image());
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize hint = QStyledItemDelegate::sizeHint(option, index);
    return control_.itemHeight() > 0 ? QSize(hint.width(), control_.itemHeight()) : hint;
  }

 private:
  Control& control_;
};

QWidget* makeListBox(Control& control, QtView& view, QWidget* parent) {
  auto* list = new QListWidget(parent);
  if ((control.style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0)
    list->setItemDelegate(new OwnerDrawDelegate(control, list));
  // The user's choice is a change of the selection, not of the current row: a list that gets
  // the focus makes its first row current (the focus rectangle) and selects nothing, as a
  // Windows list box does.
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [&control, &view, list] {
    if (view.syncing()) return;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return;
    view.noteInput();
    control.choose(list->row(selected.front()));
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                   [&control, &view, list](QListWidgetItem* item) {
                     if (view.syncing()) return;
                     view.noteInput();
                     control.doubleClick(list->row(item));
                   });
  return list;
}

void syncListBox(Control& control, QWidget& widget) {
  auto* list = qobject_cast<QListWidget*>(&widget);
  if (list == nullptr) return;
  const QStringList items = itemTexts(control);
  if (!showsItems(items, list->count(), [list](int i) { return list->item(i)->text(); })) {
    list->clear();
    list->addItems(items);
  }
  list->setCurrentRow(control.currentSelection());
}

}  // namespace

ControlKind listBoxKind() { return {makeListBox, syncListBox}; }

}  // namespace w16::qt
