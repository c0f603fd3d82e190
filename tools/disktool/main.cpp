/*
 * Passes the arguments after the program name to run(), with the standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/disktool/disktool.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return disktool::run(arguments, {std::cout, std::cerr});
}
