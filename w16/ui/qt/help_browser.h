#pragma once
// The help browser: what WinHelp opens on the screen, a window of its own beside the program's
// (like the help program it stands in for, it belongs to no window of the model and no modal
// dialog blocks it). It shows the pages of a help book in a QTextBrowser, follows their links,
// and has the buttons "Spis treści" (the book's index), "Wstecz", "Dalej", "Korzystanie z
// pomocy" and "Zamknij", in the program's dialog language (Polish or English).

#include <QWidget>

#include "w16/ui/help.h"

class QTextBrowser;
class QPushButton;

namespace w16::qt {

class HelpBrowser final : public QWidget {
 public:
  HelpBrowser();

  void showTopic(const HelpTopic& topic);
  const HelpTopic& topic() const { return topic_; }
  QTextBrowser* browser() const { return browser_; }

 private:
  void showCommand(unsigned command);
  void updateTitle();

  HelpTopic topic_;
  QTextBrowser* browser_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
};

}  // namespace w16::qt
