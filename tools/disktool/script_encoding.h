#pragma once
// Encoded setup scripts: the marker 0x00 0x40, then the script with every byte scrambled by
// the support library (CR, LF, TAB, 0xFC and 0xFF stay as they are).

#include <string>

#include "w16/core/result.h"

namespace disktool {

// Fails for a script that is encoded already, and for one holding a control character whose
// encoded form would be a kept byte (the message names its line).
w16::Result<std::string> encodeScript(std::string text);
// Fails for a text without the marker.
w16::Result<std::string> decodeScript(std::string text);

}  // namespace disktool
