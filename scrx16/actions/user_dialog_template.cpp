/*
 * Turns a dialog object into a fixed-size block of template bytes. The controls flagged as
 * template items are copied in definition order into a w16::DialogTemplate, which is encoded and
 * then padded to the block size. The caller supplies the placeholder expansion, which keeps this
 * code independent of the interpreter.
 */
#include "scrx16/actions/user_dialog_template.h"

#include <algorithm>

#include "scrx16/actions/object_control_type.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/text_encoding.h"

namespace scrx16 {

// Uses the same templateItem flag as BuildUserDialogTemplate, so the number logged agrees with the
// items encoded.
int TemplateItemCount(const UserObject& object) {
  return static_cast<int>(std::count_if(
      object.controls.begin(), object.controls.end(),
      [](const ObjectControl& control) { return InfoOf(control.type).templateItem; }));
}

w16::Result<std::vector<std::uint8_t>> BuildUserDialogTemplate(const UserObject& object,
                                                               const ExpandText& expand) {
  w16::DialogTemplate dialog;
  dialog.style = kUserDialogStyle;
  dialog.rect = {object.x, object.y, object.width, object.height};
  dialog.caption = w16::ansiToUtf8(expand(object.caption));
  dialog.fontFace = "MS Sans Serif";
  dialog.fontSize = 8;
  for (const ObjectControl& control : object.controls) {
    const ControlTypeInfo& info = InfoOf(control.type);
    if (!info.templateItem) continue;
    dialog.items.push_back({info.controlClass,
                            control.style,
                            control.id,
                            {control.x, control.y, control.width, control.height},
                            w16::ansiToUtf8(expand(control.text))});
  }
  auto bytes = w16::encodeDialogTemplate(dialog);
  if (!bytes) return w16::Error{bytes.error()};
  // A template of exactly 12000 bytes still fits; 12001 is an error. The check must precede the
  // copy, which would otherwise run past the block.
  if (bytes->size() > kUserTemplateBlockSize)
    return w16::Error{"the dialog template needs " + std::to_string(bytes->size()) +
                      " bytes, more than its block holds"};
  std::vector<std::uint8_t> block(kUserTemplateBlockSize, 0);
  std::copy(bytes->begin(), bytes->end(), block.begin());
  return block;
}

}  // namespace scrx16
