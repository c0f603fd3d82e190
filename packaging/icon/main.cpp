// kvtx_icon FILE.png SIZE: the configurator's icon (the toolbar's first picture, as the windows
// show it) as a PNG file of SIZE x SIZE pixels, for the desktop entry of the package.
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "resources/kvtx/kvtx_resources.h"
#include "resources/kvtx/toolbar_bitmap.h"
#include "w16/ui/program_icon.h"
#include "w16/ui/qt/program_icon_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kvtx_icon FILE.png SIZE\n", stderr);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 512) {
    std::fputs("kvtx_icon: SIZE is 16 ... 512\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  kvtx::resources::registerResources();
  w16::setProgramIcon(
      {kvtx::resources::kToolbarBitmapId,
       {0, 0, kvtx::resources::kToolbarImageSize, kvtx::resources::kToolbarImageSize}});
  const QPixmap icon = w16::qt::programIconPixmap(size);
  if (icon.isNull() || !icon.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "kvtx_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
