#pragma once
// The ANSI code page of a Polish installation: how the configurator's texts (the text memo, the
// line test's character) become the bytes a transmitter stores and sends back.

#include "w16/ui/text_encoding.h"

namespace kvtx {

inline constexpr w16::CodePage kCodePage = w16::CodePage::Windows1250;

}  // namespace kvtx
