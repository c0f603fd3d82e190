#pragma once
// How DIALOGBOX( reaches the dialog objects a script defines: the object commands set `show`,
// which runs the object of that (upper-case) name and returns the command's result, having
// stored ERROR, or nothing when no object has that name. Unset, every name is a template name.

#include <functional>
#include <optional>
#include <string>

#include "scrx16/engine/interpreter.h"

namespace scrx16 {

struct ScriptDialogs : RunState {
  std::function<std::optional<Code>(Interpreter& run, const std::string& name)> show;
};

}  // namespace scrx16
