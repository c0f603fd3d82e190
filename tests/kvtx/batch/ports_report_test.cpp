// The text of kvtx --ports, kvtx --map, and what the configurator says when the port's device
// may not be opened.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "kvtx/batch/ports_command.h"
#include "resources/kvtx/port_access_text.h"
#include "tests/support/temp_root.h"

namespace kvtx {
namespace {

namespace fs = std::filesystem;

TEST(PortsReport, DevicesWithTheirStableNamesAndThePortsOfTheRoot) {
  // The report is built from its arguments, so the test needs no serial hardware. Each device has
  // its path, its driver and its stable names, and the second one has no stable name and so gets
  // no indented line.
  const std::vector<w16::HostSerialDevice> devices = {
      {"/dev/null", "ftdi_sio", {"/dev/serial/by-id/usb-FTDI_FT232R_A1B2-if00-port0"}},
      {"/dev/zero", "serial8250", {}}};
  std::vector<w16::RootPort> ports(3);
  // The link points to the stable name, and the device it leads to is /dev/null. That path equals
  // the first device's, which is why its line ends in "= COM1", while /dev/zero matches no port.
  ports[0] = {
      1,     "dosdevices/com1", "/dev/serial/by-id/usb-FTDI_FT232R_A1B2-if00-port0", "/dev/null",
      false, std::nullopt};
  // Target and resolved device are the same here, so the path is not repeated in parentheses. The
  // true flag adds "pseudo-terminal".
  ports[1] = {2, "dosdevices/com2", "/dev/pts/3", "/dev/pts/3", true, std::nullopt};
  // An empty resolved device is reported as "(missing)". The port's own number is printed, so the
  // third entry reads COM5 and not COM3.
  ports[2] = {5, "dosdevices/com5", "/dev/ttyUSB4", "", false, std::nullopt};
  EXPECT_EQ(portsReport(devices, ports, "ROOT"),
            "Serial devices of this machine:\n"
            "  /dev/null  ftdi_sio = COM1\n"
            "      /dev/serial/by-id/usb-FTDI_FT232R_A1B2-if00-port0\n"
            "  /dev/zero  serial8250\n"
            "COM ports of the machine root ROOT:\n"
            "  COM1 -> /dev/serial/by-id/usb-FTDI_FT232R_A1B2-if00-port0  (/dev/null)\n"
            "  COM2 -> /dev/pts/3  pseudo-terminal\n"
            "  COM5 -> /dev/ttyUSB4  (missing)\n"
            "Map a port: kvtx --map COM1=DEVICE (a stable /dev/serial/by-id name is best); "
            "remove it: kvtx --map COM1=\n");
}

TEST(PortsReport, AMachineWithoutAny) {
  // With both lists empty the headings and the hint remain, and each part gets a line saying that
  // it has nothing to show.
  EXPECT_EQ(portsReport({}, {}, "ROOT"),
            "Serial devices of this machine:\n"
            "  none found\n"
            "COM ports of the machine root ROOT:\n"
            "  none mapped\n"
            "Map a port: kvtx --map COM1=DEVICE (a stable /dev/serial/by-id name is best); "
            "remove it: kvtx --map COM1=\n");
}

TEST(MapPort, LinksAndUnlinks) {
  w16::testing::TempRoot root;
  int master = -1, slave = -1;
  char terminal[64];
  // A real terminal is needed because mapPort refuses other devices. The pair stays open during
  // the mapping, since the name under /dev/pts goes away with its master.
  ASSERT_EQ(::openpty(&master, &slave, terminal, nullptr, nullptr), 0);
  const auto mapped = mapPort(std::string("com2=") + terminal);
  ASSERT_TRUE(mapped) << mapped.error();
  EXPECT_EQ(*mapped, "COM2 -> " + w16::rootPortLink(2).string() + " -> " + terminal + "\n");
  // The link holds the device name as it was given.
  EXPECT_EQ(fs::read_symlink(w16::rootPortLink(2)), terminal);
  ::close(slave);
  ::close(master);
  // A character device that the kernel names no terminal: no port answers there.
  if (fs::exists("/sys/dev/char/1:3")) {
    // On Linux 1:3 is the number of /dev/null, and the case is skipped where sysfs does not show
    // it. A refusal must come before the link is made, so COM3 stays unmapped.
    const auto refused = mapPort("COM3=/dev/null");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "/dev/null is not a serial device");
    EXPECT_FALSE(fs::is_symlink(w16::rootPortLink(3)));
  }
  // The terminal is closed by now and the link leads nowhere, yet it must still be removable. The
  // check below uses is_symlink because exists follows the link and would be false for a dangling
  // one too.
  const auto removed = mapPort("COM2=");
  ASSERT_TRUE(removed) << removed.error();
  EXPECT_EQ(*removed, "COM2 is not mapped any more\n");
  EXPECT_FALSE(fs::is_symlink(w16::rootPortLink(2)));
  // A missing "=" and a name that is no COM port give the same message, which quotes the whole
  // argument.
  EXPECT_EQ(mapPort("/dev/null").error(),
            "--map needs COMn=DEVICE (or COMn= to remove the link), not /dev/null");
  EXPECT_EQ(mapPort("LPT1=/dev/null").error(),
            "--map needs COMn=DEVICE (or COMn= to remove the link), not LPT1=/dev/null");
}

TEST(PortAccessMessage, TheGroupOfTheDeviceAndHowToJoinIt) {
  // The last field of a problem says that the user is already in the group but this session is
  // older, so the second text drops the usermod command. With the group root, joining it is not
  // offered: the third text gives a udev rule made from the device's file name, and the empty user
  // name becomes $USER.
  const struct {
    w16::DeviceAccessProblem problem;
    std::string text;
  } cases[] = {
      {{"/dev/ttyUSB0", "dialout", "jan", false},
       "Brak uprawnień do portu COM1: urządzenie /dev/ttyUSB0 należy do grupy dialout.\n\n"
       "Dodaj użytkownika jan do tej grupy:\n"
       "    sudo usermod -a -G dialout jan\n"
       "a następnie wyloguj się i zaloguj ponownie."},
      {{"/dev/ttyUSB0", "dialout", "jan", true},
       "Brak uprawnień do portu COM1: urządzenie /dev/ttyUSB0 należy do grupy dialout.\n\n"
       "Użytkownik jan został już dodany do tej grupy, ale ta sesja powstała wcześniej: "
       "wyloguj się i zaloguj ponownie."},
      {{"/dev/ttyACM0", "root", "", false},
       "Brak uprawnień do portu COM1: urządzenie /dev/ttyACM0 jest dostępne tylko dla "
       "administratora.\n\n"
       "Nadaj mu grupę dialout regułą udev, np. w pliku /etc/udev/rules.d/50-kvtx.rules:\n"
       "    SUBSYSTEM==\"tty\", KERNEL==\"ttyACM0\", GROUP=\"dialout\", MODE=\"0660\"\n"
       "i dodaj użytkownika $USER do tej grupy:\n"
       "    sudo usermod -a -G dialout $USER\n"
       "a następnie wyloguj się i zaloguj ponownie."},
  };
  for (const auto& [problem, text] : cases)
    EXPECT_EQ(resources::portAccessMessage("COM1", problem), text);
}

}  // namespace
}  // namespace kvtx
