// The least a Qt Widgets program does to start and end: load the libraries, make the
// application object, show one window, take its first events and quit. The start-up of our
// programs is timed against it (scripts/bench.sh).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.show();
  QApplication::processEvents();
  return 0;
}
