/*
 * Paints the laid out groups in a scrolling window and turns clicks into a selection or a program
 * start. The layout is kept between events: it is rebuilt on creation, on a resize, when the
 * groups change and again at painting, and clicks are looked up in the copy kept last. Layout and
 * selection hold indices into the manager's groups, not copies of items, so groupsChanged must
 * follow a change of the groups before the next paint uses those indices.
 */
#include "tools/progman/groups_view.h"

#include <array>

#include "tools/progman/item_icon.h"
#include "tools/progman/item_start.h"
#include "w16/core/process.h"
#include "w16/ui/constants.h"
#include "w16/ui/dc_paint.h"
#include "w16/ui/message_box.h"
#include "w16/ui/text_encoding.h"

namespace progman {

namespace {

constexpr int kViewId = 1;
constexpr w16::COLORREF kBackground = w16::RGB(192, 192, 192);
constexpr w16::COLORREF kBody = w16::RGB(255, 255, 255);
constexpr w16::COLORREF kActiveCaption = w16::RGB(0, 0, 128);
constexpr w16::COLORREF kInactiveCaption = w16::RGB(255, 255, 255);
constexpr w16::COLORREF kHighlight = w16::RGB(0, 0, 128);
constexpr w16::COLORREF kBlack = w16::RGB(0, 0, 0);
constexpr w16::COLORREF kWhite = w16::RGB(255, 255, 255);

// An item's name: its lines centred, broken at blanks.
constexpr unsigned kTitleFormat = w16::DT_CENTER | w16::DT_WORDBREAK | w16::DT_NOPREFIX;

w16::Font titleFont() { return {"MS Sans Serif", -11, w16::FW_NORMAL}; }
w16::Font captionFont() { return {"MS Sans Serif", -11, w16::FW_BOLD}; }

// The icon as a 24-bit bitmap, its transparent pixels in the colour behind it.
std::optional<w16::Dib> iconBitmap(const GroupIcon& icon, w16::COLORREF behind) {
  // Without this check a zero width or buffers of the wrong size would reach the pixel loop; the
  // caller draws no icon when nothing is returned.
  if (!icon.consistent() || icon.width == 0) return std::nullopt;
  const int width = icon.width, height = icon.height;
  // A DIB row fills whole 4-byte units: 32 pixels take 96 bytes, 17 pixels take 51 and are padded
  // to 52.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // A DIB's rows go from the bottom up.
    std::uint8_t* row = bits.data() + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const IconPixel pixel = iconPixel(icon, x, y);
      const std::uint32_t rgb =
          pixel.transparent
              ? static_cast<std::uint32_t>(w16::GetRValue(behind) << 16 |
                                           w16::GetGValue(behind) << 8 | w16::GetBValue(behind))
              : pixel.colour;
      // A 24-bit DIB stores blue first, so 0x800000 (dark red) becomes the bytes 00 00 80.
      row[3 * x] = static_cast<std::uint8_t>(rgb & 0xFF);
      row[3 * x + 1] = static_cast<std::uint8_t>((rgb >> 8) & 0xFF);
      row[3 * x + 2] = static_cast<std::uint8_t>((rgb >> 16) & 0xFF);
    }
  }
  std::array<std::uint8_t, w16::Dib::kInfoHeaderSize> header{};
  // Writes the value low byte first, as the header needs it: put(14, 24, 2) stores 18 00.
  const auto put = [&header](std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) header[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  // The fields of a BITMAPINFOHEADER by offset: its size, width, height, one plane, 24 bits per
  // pixel. The rest stays zero, which means uncompressed. The positive height declares the rows
  // bottom-up, matching the order they were filled in above.
  put(0, w16::Dib::kInfoHeaderSize, 4);
  put(4, static_cast<std::uint32_t>(width), 4);
  put(8, static_cast<std::uint32_t>(height), 4);
  put(12, 1, 2);
  put(14, 24, 2);
  auto dib = w16::Dib::fromParts(header, {}, bits);
  if (!dib) return std::nullopt;
  return std::move(*dib);
}

void drawText(w16::DC& dc, std::string_view ansi, w16::RECT rect, unsigned format) {
  dc.DrawText(w16::ansiToUtf8(ansi), rect, format);
}

}  // namespace

bool GroupsView::createView(w16::Window& frame) {
  w16::WindowDescription description;
  description.style = w16::WS_CHILD | w16::WS_VISIBLE | w16::WS_VSCROLL;
  description.id = kViewId;
  description.name = "groups";
  // The window must exist before relayout, which measures the names on a DC of this window.
  if (!create(description, &frame)) return false;
  relayout();
  return true;
}

void GroupsView::groupsChanged() {
  // A selection whose item is gone is dropped.
  if (selected_) {
    const auto& groups = manager_.groups();
    if (selected_->first >= groups.size() ||
        selected_->second >= groups[selected_->first].content.items.size())
      selected_.reset();
  }
  relayout();
}

void GroupsView::relayout() {
  w16::PaintDC paint(*this);
  layOutOn(paint.dc());
  // Set even when layOutOn found no change: the layout depends on the width, so a resize in height
  // alone leaves it equal.
  SetScrollSizes(w16::MapMode::Text, layout_.total, {}, {16, 16});
}

bool GroupsView::layOutOn(w16::DC& dc) {
  // The names must be measured in the font onDraw uses for them; the DC's earlier font is put back
  // afterwards.
  const w16::Font previous = dc.SelectFont(titleFont());
  const auto measure = [&dc](const std::string& name, int width) {
    // DT_CALCRECT draws nothing: it takes the box's width as the wrapping limit and sets the box
    // to the size the text needs.
    w16::RECT box{0, 0, width, 0};
    dc.DrawText(w16::ansiToUtf8(name), box, kTitleFormat | w16::DT_CALCRECT);
    return w16::SIZE{box.width(), box.height()};
  };
  // The scroll bar's width is taken off whether or not the bar shows, so its coming and going does
  // not shift the panels.
  GroupsLayout layout = layOutGroups(manager_, std::max(rect().width - kScrollBarSize, 0), measure);
  dc.SelectFont(previous);
  if (layout == layout_) return false;
  layout_ = std::move(layout);
  return true;
}

void GroupsView::onSize(w16::Size) { relayout(); }

void GroupsView::onDraw(w16::DC& dc) {
  // The names were measured before on a DC that may measure otherwise than this one (the
  // screen's fonts): laid out again, the view gets the sizes of what it draws.
  if (layOutOn(dc)) SetScrollSizes(w16::MapMode::Text, layout_.total, {}, {16, 16});
  const w16::SIZE client = clientSize();
  const w16::POINT scrolled = GetScrollPosition();
  // The fill starts at the scrolled position and is at least as large as the client area, so a
  // document smaller than the window leaves no unpainted strip.
  dc.FillSolidRect({scrolled.x, scrolled.y, scrolled.x + std::max(client.cx, layout_.total.cx),
                    scrolled.y + std::max(client.cy, layout_.total.cy)},
                   kBackground);
  dc.SetBkMode(w16::BackgroundMode::Transparent);
  const auto& groups = manager_.groups();
  for (const GroupPanel& panel : layout_.panels) {
    const Group& group = groups[panel.group];
    const bool active = manager_.activeGroup() == panel.group;
    dc.FillSolidRect(panel.caption, active ? kActiveCaption : kInactiveCaption);
    dc.FillSolidRect(panel.body, kBody);
    dc.FrameRect(panel.frame, w16::solidBrush(kBlack));
    // One pixel taller than the caption, so the dividing line falls on the body's first row: a
    // caption from 8 to 26 gets its line at y = 26.
    dc.FrameRect(
        {panel.caption.left, panel.caption.top, panel.caption.right, panel.caption.bottom + 1},
        w16::solidBrush(kBlack));
    dc.SelectFont(captionFont());
    dc.SetTextColor(active ? kWhite : kBlack);
    // A group with a problem is named by its file, and the note below says what is wrong.
    const std::string caption = group.problem.empty() ? group.content.name : group.file;
    drawText(dc, caption, panel.caption, w16::DT_CENTER | w16::DT_VCENTER | w16::DT_SINGLELINE);
    if (!group.problem.empty()) {
      dc.SelectFont(titleFont());
      dc.SetTextColor(kBlack);
      w16::RECT note = panel.body;
      note.left += GroupsLayout::kMargin;
      note.top += GroupsLayout::kMargin;
      drawText(dc, "The group file is " + group.problem + ".", note, w16::DT_WORDBREAK);
    }
  }
  dc.SelectFont(titleFont());
  for (const ItemPlace& place : layout_.items) {
    const GroupItem& item = groups[place.group].content.items[place.item];
    // The bitmap has no mask, so transparent pixels are given the body's colour. Icons of other
    // sizes are stretched to 32 x 32; without a bitmap the name is still drawn.
    if (const auto bitmap = iconBitmap(item.icon, kBody))
      dc.StretchDIBits(place.icon.left, place.icon.top, GroupsLayout::kIconSize,
                       GroupsLayout::kIconSize, *bitmap);
    // An empty selection equals no pair, so nothing is highlighted then.
    const bool selected = selected_ == std::pair(place.group, place.item);
    if (selected) dc.FillSolidRect(place.title, kHighlight);
    dc.SetTextColor(selected ? kWhite : kBlack);
    // The lines break where they broke when measured, at the same width, each centred on the
    // icon; a word wider than that stands out on both sides.
    const int centre = (place.icon.left + place.icon.right) / 2;
    // For a centre of 45 the text runs from 10 to 80, the 70 pixels used for measuring.
    const int width = GroupsLayout::kTitleWrapWidth;
    drawText(dc, item.name,
             {centre - width / 2, place.title.top, centre - width / 2 + width, place.title.bottom},
             kTitleFormat | w16::DT_NOCLIP);
  }
}

void GroupsView::onButtonDown(w16::MouseButton button, w16::Point point) {
  if (button != w16::MouseButton::Left) return;
  const w16::POINT scrolled = GetScrollPosition();
  // The click comes in window coordinates and the layout is in document coordinates: scrolled down
  // by 100, a click at y = 50 looks up y = 150.
  const ItemPlace* place = layout_.itemAt({point.x + scrolled.x, point.y + scrolled.y});
  const w16::Milliseconds now = w16::clock().now();
  if (place == nullptr) {
    if (selected_) {
      selected_.reset();
      invalidate();
    }
    // A click beside the items also breaks a double click in progress.
    lastClick_.reset();
    return;
  }
  const auto hit = std::pair(place->group, place->item);
  // Must be worked out before selected_ is overwritten, or the first click on an item could pass
  // as its second. After a click at 1000 ms, one at 1500 still counts and one at 1501 does not.
  const bool second = selected_ == hit && lastClick_ && now - *lastClick_ <= kDoubleClickTime;
  selected_ = hit;
  invalidate();
  if (second) {
    // Forgetting the time makes a third quick click begin a new pair instead of starting the item
    // again.
    lastClick_.reset();
    openSelected();
    return;
  }
  lastClick_ = now;
}

bool GroupsView::openSelected() {
  if (!selected_) return false;
  const auto& groups = manager_.groups();
  // The indices are checked again here, since the selection may be older than the groups.
  if (selected_->first >= groups.size() ||
      selected_->second >= groups[selected_->first].content.items.size())
    return false;
  start(groups[selected_->first].content.items[selected_->second]);
  return true;
}

void GroupsView::start(const GroupItem& item) {
  const unsigned result = startItem(item);
  // WinExec reports failure by values below 32; only those lead to a message.
  if (result >= 32) return;
  // The program is the text up to the first blank: "WRITE.EXE A.WRI" gives "WRITE.EXE". Without a
  // blank, find returns npos and the whole command is taken.
  const std::string program = item.command.substr(0, item.command.find(' '));
  const std::string text = result == w16::kWinExecFileNotFound
                               ? "Cannot find the file " + program + "."
                               : program + " is not a program that can run here.";
  w16::messageBox(w16::ansiToUtf8(text), "Program Manager", w16::MB_OK | w16::MB_ICONEXCLAMATION);
}

}  // namespace progman
