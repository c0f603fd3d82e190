/*
 * Builds the alias from the text alone, without asking the file system for it.
 */
#include "unsetup/short_script_name.h"

#include "setupsupport/text.h"

namespace unsetup {

std::string ShortScriptPath(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string name = setupsupport::TrimText(path.substr(nameStart), 'R', " ");
  const std::size_t dot = name.find('.');
  // SETUP123.SCR has its dot at index 8 and stays; UNSETUP12.SCR becomes UNSETU~1.SCR.
  if (dot == std::string::npos || dot <= 8) return std::string(path);
  return std::string(path.substr(0, nameStart)) + name.substr(0, 6) + "~1" + name.substr(dot);
}

}  // namespace unsetup
