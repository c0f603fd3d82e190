#pragma once
// The control types of CREATECONTROL(: the word a script names each by, the objects that may
// hold it, how it is shown (an item of the dialog template, or painted) and the style bits it
// adds to the script's style.

#include <cstdint>
#include <string_view>

#include "scrx16/actions/user_object.h"
#include "w16/ui/dialog_template.h"

namespace scrx16 {

struct ControlTypeInfo {
  std::string_view word;
  ControlType type;
  bool inBackdrop;
  bool inDialog;
  bool inCueCard;
  // An item of a dialog's template (else painted, or a backdrop's own icon window).
  bool templateItem;
  w16::ControlClass controlClass;
  std::uint32_t styleBits;  // besides WS_CHILD | WS_VISIBLE
  bool bindsVariable;       // arguments 9 (variable) and 10 (limit)
};

// The type named by `word`, compared without regard to case; null for an unknown word.
const ControlTypeInfo* FindControlType(std::string_view word);
const ControlTypeInfo& InfoOf(ControlType type);
bool AllowedIn(const ControlTypeInfo& info, ObjectKind kind);

}  // namespace scrx16
