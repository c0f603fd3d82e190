// CREATECONTROL(, the one command that fills a definition block with controls and painted
// elements.

#include "scrx16/actions/object_control_type.h"
#include "scrx16/actions/object_definition.h"
#include "w16/ui/constants.h"

namespace scrx16 {
namespace {

// The arguments after the common eight, by type: a text's font face, font height, shadow
// offset, colour and shadow colour; a colour block's colour; a bound variable and its limit.
Code takeTypeArguments(Interpreter& run, const ControlTypeInfo& info, ObjectControl& control) {
  switch (info.type) {
    case ControlType::Text: {
      if (Code code = run.CheckArguments("ssNNNNNNsNNNN")) return code;
      control.fontFace = run.TakeString(8);
      std::int32_t colour = 0, shadowColour = 0;
      if (Code code =
              run.TakeNumbers(9, control.fontHeight, control.shadowOffset, colour, shadowColour))
        return code;
      control.colour = static_cast<w16::ColorRef>(colour);
      control.shadowColour = static_cast<w16::ColorRef>(shadowColour);
      return kOk;
    }
    case ControlType::ColourBlock: {
      if (Code code = run.CheckArguments("ssNNNNNNN")) return code;
      std::int32_t colour = 0;
      if (Code code = run.TakeNumbers(8, colour)) return code;
      control.colour = static_cast<w16::ColorRef>(colour);
      return kOk;
    }
    case ControlType::Bitmap:
      return run.host.fileExists(control.text) ? kOk : kErrBitmapFileNotFound;
    default:
      break;
  }
  if (!info.bindsVariable) return kOk;
  // Argument 9 binds a variable only when it is one; a number in its place is passed over so
  // that argument 10 is read as the limit.
  if (run.HasArgument(8)) {
    const TokenCode token = run.context.argument(8);
    if (token == TK_VARIABLE) control.variable = run.TakeVariableName();
    if (token == TK_NUMBER) run.TakeNumber(8);
  }
  if (run.HasArgument(9) && run.context.argument(9) == TK_NUMBER) control.limit = run.TakeNumber(9);
  return kOk;
}

}  // namespace

// CREATECONTROL( type, text, id, x, y, width, height, style, ... ): inside a definition block,
// appends a control or painted element of that type; the text is kept as written.
Code HandleCreateControl(Interpreter& run) {
  UserObject* object = run.state<ObjectDefinition>().object;
  if (object == nullptr) return kErrOutsideObjectCreation;
  if (Code code = run.CheckArguments("ssNNNNNN")) return code;
  const std::string word = run.TakeString(0);
  ObjectControl control;
  control.text = run.TakeString(1, false);
  std::int32_t style = 0;
  if (Code code = run.TakeNumbers(2, control.id, control.x, control.y, control.width,
                                  control.height, style))
    return code;
  run.context.paramNo = 1;
  const ControlTypeInfo* info = FindControlType(word);
  if (info == nullptr) return kErrInvalidControlType;
  if (!AllowedIn(*info, object->kind)) return kErrInvalidObjectControl;
  control.type = info->type;
  control.style = static_cast<std::uint32_t>(style) | info->styleBits;
  if (info->type != ControlType::Bitmap && info->type != ControlType::ColourBlock)
    control.style |= w16::WS_CHILD | w16::WS_VISIBLE;
  if (info->type == ControlType::Text && object->kind == ObjectKind::Dialog)
    control.style |= kBoldText;
  if (Code code = takeTypeArguments(run, *info, control)) return code;
  object->controls.push_back(std::move(control));
  return kOk;
}

}  // namespace scrx16
