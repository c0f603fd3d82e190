/*
 * Composes a Polish message in one string with one of three endings: a udev rule plus a group
 * command, a request to log in again, or the group command alone. The first test that matches
 * returns, so the root case is settled before membership is looked at.
 */
#include "resources/kvtx/port_access_text.h"

namespace kvtx::resources {

namespace {

constexpr std::string_view kUsualGroup = "dialout";

std::string addToGroup(std::string_view group, std::string_view user) {
  // -a appends: without it, usermod -G would replace the user's other supplementary groups.
  return "    sudo usermod -a -G " + std::string(group) + " " + std::string(user) + "\n";
}

}  // namespace

std::string portAccessMessage(std::string_view port, const w16::DeviceAccessProblem& problem) {
  // With no name known, $USER is left for the shell to expand when the command is pasted.
  const std::string user = problem.user.empty() ? "$USER" : problem.user;
  std::string text =
      "Brak uprawnień do portu " + std::string(port) + ": urządzenie " + problem.device.string();
  if (problem.group.empty() || problem.group == "root") {
    // KERNEL takes the bare device name: /dev/ttyUSB0 gives "ttyUSB0".
    text += " jest dostępne tylko dla administratora.\n\nNadaj mu grupę " +
            std::string(kUsualGroup) +
            " regułą udev, np. w pliku /etc/udev/rules.d/50-kvtx.rules:\n    "
            "SUBSYSTEM==\"tty\", KERNEL==\"" +
            problem.device.filename().string() + "\", GROUP=\"" + std::string(kUsualGroup) +
            "\", MODE=\"0660\"\ni dodaj użytkownika " + user + " do tej grupy:\n" +
            addToGroup(kUsualGroup, user) + "a następnie wyloguj się i zaloguj ponownie.";
    return text;
  }
  text += " należy do grupy " + problem.group + ".\n\n";
  if (problem.inGroupAfterLogin) {
    text += "Użytkownik " + user +
            " został już dodany do tej grupy, ale ta sesja powstała wcześniej: wyloguj się i "
            "zaloguj ponownie.";
    return text;
  }
  text += "Dodaj użytkownika " + user + " do tej grupy:\n" + addToGroup(problem.group, user) +
          "a następnie wyloguj się i zaloguj ponownie.";
  return text;
}

}  // namespace kvtx::resources
