#pragma once
// The in-memory dialog template of a dialog object: the Windows 3.x DLGTEMPLATE bytes in a
// zero-filled block of 12000 bytes, as the dialog is run from. Only the controls that are
// template items count (texts, bitmaps and colour blocks are painted); captions and texts have
// their placeholders expanded.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scrx16/actions/user_object.h"
#include "w16/core/result.h"

namespace scrx16 {

inline constexpr std::size_t kUserTemplateBlockSize = 12000;
inline constexpr std::uint32_t kUserDialogStyle = 0x90C800C0;  // popup, visible, caption,
                                                               // system menu, modal, font
using ExpandText = std::function<std::string(std::string_view)>;

// The number of the object's controls that are template items.
int TemplateItemCount(const UserObject& object);

// The block, or why it cannot be built: more than 255 items (the count is one byte) or more
// bytes than the block holds.
w16::Result<std::vector<std::uint8_t>> BuildUserDialogTemplate(const UserObject& object,
                                                               const ExpandText& expand);

}  // namespace scrx16
