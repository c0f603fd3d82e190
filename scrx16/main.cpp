// SCRX16: runs a setup script. The command line is the script name, an optional start
// directory (or /DIR:directory), an optional /DEBUG[:file] and the script's parameters.

#include <string>

#include "scrx16/engine/interim_host.h"
#include "scrx16/engine/interpreter.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  scrx16::InterimHost host;
  scrx16::Interpreter interpreter(host);
  return interpreter.RunScript(commandLine) == scrx16::kOk ? 0 : 1;
}
