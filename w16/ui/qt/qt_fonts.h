#pragma once
// The faces the programs name ("MS Sans Serif", "Arial CE", ...) as fonts of this machine.

#include <QString>
#include <string_view>

#include "w16/ui/font.h"

namespace w16::qt {

// Where the metric-compatible "MS Sans Serif" of Debian's fonts-wine is installed, that face
// itself, so texts padded with spaces for it line up as their authors laid them out; otherwise
// the look-alike of lookAlikeFace.
QString installedFace(std::string_view face, FontFamily family = FontFamily::DontCare);

}  // namespace w16::qt
