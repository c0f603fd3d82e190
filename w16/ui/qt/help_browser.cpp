/*
 * Shows help pages in a QTextBrowser under a row of buttons. A topic from outside and the contents
 * and help-on-help buttons all end in showTopic, which loads the page and brings the window to the
 * front; links and the back and forward buttons work inside the browser. Each change of page
 * reaches updateTitle through sourceChanged. The last topic shown is kept, because the command
 * buttons look up their page in its help file.
 */
#include "w16/ui/qt/help_browser.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "w16/ui/commondialog_texts.h"
#include "w16/ui/qt/program_icon_image.h"
#include "w16/ui/qt/qt_text.h"

namespace w16::qt {

namespace {

// The tables in texts() fill these fields by position, so a new field needs its string at the same
// place in both languages.
struct BrowserTexts {
  const char* contents;
  const char* back;
  const char* forward;
  const char* helpOnHelp;
  const char* close;
  const char* title;  // after the page's title
};

// The language is asked for on every call, while each table is built once and stays valid for the
// life of the program.
const BrowserTexts& texts() {
  static const BrowserTexts kPolish{"Spis treści",          "Wstecz",  "Dalej",
                                    "Korzystanie z pomocy", "Zamknij", "Pomoc"};
  static const BrowserTexts kEnglish{"Contents",     "Back",  "Forward",
                                     "Help on Help", "Close", "Help"};
  return commonDialogLanguage() == DialogLanguage::Polish ? kPolish : kEnglish;
}

}  // namespace

HelpBrowser::HelpBrowser() {
  setObjectName("w16-help-browser");
  const BrowserTexts& words = texts();
  // The buttons start without a parent; this window becomes their owner when their layout is added
  // to its own below.
  auto* contents = new QPushButton(qtText(words.contents));
  back_ = new QPushButton(qtText(words.back));
  forward_ = new QPushButton(qtText(words.forward));
  auto* helpOnHelp = new QPushButton(qtText(words.helpOnHelp));
  auto* close = new QPushButton(qtText(words.close));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {contents, back_, forward_, helpOnHelp}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(close);
  browser_ = new QTextBrowser;
  // A scalable face: the dialogs' bitmap font has no bold and no larger sizes for headings.
  browser_->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  // The browser follows links by itself, but does not hand external ones to the desktop.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(560, 600);
  const QIcon icon = programIconImage();
  if (!icon.isNull()) setWindowIcon(icon);

  connect(contents, &QPushButton::clicked, this, [this] { showCommand(HELP_INDEX); });
  connect(helpOnHelp, &QPushButton::clicked, this, [this] { showCommand(HELP_HELPONHELP); });
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  // Hiding keeps the page and the history, so a later showTopic continues with the same browser.
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { updateTitle(); });
  // The availability signals take over once pages are visited; until then there is nothing to go
  // back or forward to.
  back_->setEnabled(false);
  forward_->setEnabled(false);
}

void HelpBrowser::showTopic(const HelpTopic& topic) {
  topic_ = topic;
  // Set before the source, so that relative names met while the page loads are looked up in the
  // book's directory.
  browser_->setSearchPaths({QString::fromStdString(topic.book.string())});
  browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(topic.page.string())));
  updateTitle();
  show();
  raise();
  activateWindow();
}

void HelpBrowser::showCommand(unsigned command) {
  // When the lookup finds nothing, the current page stays and the window is not raised.
  if (const auto topic = findHelpTopic(topic_.file, command, 0)) showTopic(*topic);
}

void HelpBrowser::updateTitle() {
  // In English a page titled "Printing" gives "Printing - Help"; a page without a title gives just
  // "Help".
  const QString page = browser_->documentTitle();
  setWindowTitle(page.isEmpty() ? qtText(texts().title)
                                : page + QStringLiteral(" - ") + qtText(texts().title));
}

}  // namespace w16::qt
