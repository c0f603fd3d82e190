// The host's serial devices as the scan finds them in a tree laid out like sysfs and /dev, and
// the COM links of the machine root: listing, mapping, removing.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_root.h"
#include "w16/core/host_serial_devices.h"
#include "w16/core/port_owner.h"
#include "w16/core/root_ports.h"

namespace fs = std::filesystem;

namespace {

// Creates the missing parent folders first, since an ofstream does not make them. Without a text
// the file is left empty, and an existing file is truncated.
void touch(const fs::path& file, const std::string& text = {}) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A tty of the fake sysfs: with a device (and its driver) or without one.
void addTty(const fs::path& sys, const std::string& name, const std::string& driver,
            const std::string& type = {}) {
  const fs::path folder = sys / "class" / "tty" / name;
  fs::create_directories(folder);
  // An empty driver leaves out the device link altogether, which is how a tty without hardware
  // looks in this tree.
  if (!driver.empty()) {
    const fs::path device = sys / "devices" / ("dev-" + name);
    fs::create_directories(device);
    fs::create_directories(sys / "bus" / "drivers" / driver);
    // The driver's name appears in the device folder only as the last part of this link's target,
    // as in sysfs.
    fs::create_directory_symlink(sys / "bus" / "drivers" / driver, device / "driver");
    fs::create_directory_symlink(device, folder / "device");
  }
  // The type file ends in a newline like a sysfs attribute, so a reader has to cope with it.
  if (!type.empty()) touch(folder / "type", type + "\n");
}

}  // namespace

TEST(HostSerialDevices, OnlyTtysWithARealDeviceAndTheirStableNames) {
  w16::testing::TempRoot temp;
  const fs::path sys = temp.path() / "sys";
  const fs::path dev = temp.path() / "dev";
  addTty(sys, "ttyUSB0", "ftdi_sio");
  addTty(sys, "ttyACM0", "cdc_acm");
  addTty(sys, "ttyS0", "serial8250", "4");  // a 16550A
  addTty(sys, "ttyS1", "serial8250", "0");  // nothing at its address
  addTty(sys, "tty1", "");                  // a virtual terminal
  addTty(sys, "ttyUSB7", "ftdi_sio");       // unplugged meanwhile: no node
  // The nodes are ordinary files, so the scan must accept a node without asking whether it is a
  // character device. ttyUSB7 is left out on purpose and must be dropped although its sysfs entry
  // is complete.
  for (const char* node : {"ttyUSB0", "ttyACM0", "ttyS0", "ttyS1", "tty1"}) touch(dev / node);
  fs::create_directories(dev / "serial" / "by-id");
  fs::create_directories(dev / "serial" / "by-path");
  // The targets are relative to the folder of the link: from dev/serial/by-id, two steps up lead
  // to dev. Comparing the link text with a device path would not match; the link has to be
  // resolved.
  fs::create_symlink("../../ttyUSB0", dev / "serial/by-id/usb-FTDI_FT232R_A1B2-if00-port0");
  fs::create_symlink("../../ttyACM0", dev / "serial/by-id/usb-Modem_HART-if00");
  fs::create_symlink("../../ttyUSB0", dev / "serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0");

  // Of the six ttys three remain: tty1 has no device, ttyS1 has type 0 and ttyUSB7 has no node.
  const auto devices = w16::hostSerialDevices({sys / "class" / "tty", dev});
  ASSERT_EQ(devices.size(), 3u);
  // The result is ordered by name and not by creation: ttyACM0, ttyS0, ttyUSB0. The size is
  // asserted first because the indexing below would otherwise run past the end.
  EXPECT_EQ(devices[0].device, dev / "ttyACM0");
  EXPECT_EQ(devices[0].driver, "cdc_acm");
  EXPECT_EQ(devices[0].stableNames,
            std::vector<fs::path>{dev / "serial/by-id/usb-Modem_HART-if00"});
  EXPECT_EQ(devices[1].device, dev / "ttyS0");
  EXPECT_EQ(devices[1].driver, "serial8250");
  EXPECT_TRUE(devices[1].stableNames.empty());
  EXPECT_EQ(devices[2].device, dev / "ttyUSB0");
  // A device with several stable names lists the by-id name before the by-path one, so a caller
  // taking the first gets the name tied to the adapter and not to the socket.
  EXPECT_EQ(devices[2].stableNames,
            (std::vector<fs::path>{dev / "serial/by-id/usb-FTDI_FT232R_A1B2-if00-port0",
                                   dev / "serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"}));
}

TEST(HostSerialDevices, NoneWhereTheHostHasNoTtys) {
  w16::testing::TempRoot temp;
  // Neither folder exists here; that must give an empty list and not an exception.
  EXPECT_TRUE(w16::hostSerialDevices({temp.path() / "nothing", temp.path() / "dev"}).empty());
}

TEST(HostSerialDevices, ADeviceThisUserMayOpenHasNoAccessProblem) {
  EXPECT_FALSE(w16::deviceAccessProblem("/dev/null"));
  // A missing device is not an access problem either, so a caller has to test for existence
  // separately.
  EXPECT_FALSE(w16::deviceAccessProblem("/no/such/device"));
}

TEST(CommPortNumber, NamesOfPorts) {
  // Valid numbers run from 1 to 99 and the prefix matches in either case. Zero means "not a port
  // name", which is why COM0 gives the same result as LPT1 or a name with trailing characters.
  const std::pair<const char*, int> cases[] = {{"COM1", 1},  {"com12", 12}, {"Com99", 99},
                                               {"COM0", 0},  {"COM100", 0}, {"COM", 0},
                                               {"COM1x", 0}, {"LPT1", 0},   {"COM-1", 0}};
  for (const auto& [name, number] : cases) EXPECT_EQ(w16::commPortNumber(name), number) << name;
}

TEST(RootPorts, MappingWritesTheLinkAsGivenAndListsIt) {
  w16::testing::TempRoot temp;
  // A character device stands in for the adapter; the stable name is a link to it.
  fs::create_directories(temp.path() / "by-id");
  const fs::path stable = temp.path() / "by-id" / "usb-FTDI_FT232R_A1B2-if00-port0";
  fs::create_symlink("/dev/tty", stable);
  ASSERT_TRUE(w16::mapRootPort(1, stable));
  // The link must hold the stable name itself. Were it resolved to the device first, the mapping
  // would no longer follow the adapter when it comes back under another node.
  EXPECT_EQ(fs::read_symlink(w16::rootPortLink(1)), stable);

  const auto ports = w16::rootPorts();
  ASSERT_EQ(ports.size(), 1u);
  EXPECT_EQ(ports[0].number, 1);
  EXPECT_EQ(ports[0].target, stable);
  // The target is what the link says and the device is where it finally leads, here through two
  // links: the port link and then the by-id link.
  EXPECT_EQ(ports[0].device, "/dev/tty");
  EXPECT_FALSE(ports[0].pseudoTerminal);
  EXPECT_FALSE(ports[0].refused);

  ASSERT_TRUE(w16::unmapRootPort(1));
  EXPECT_TRUE(w16::rootPorts().empty());
  EXPECT_TRUE(w16::unmapRootPort(1)) << "removing a link that is not there is no error";
}

TEST(RootPorts, MappingReplacesASimulatorsLinkAndItsRecord) {
  w16::testing::TempRoot temp;
  const fs::path link = w16::rootPortLink(2);
  ASSERT_TRUE(w16::placeLink(link, "/dev/pts/77"));
  // The owner record is kept apart from the link and names /dev/pts/77. Once the link leads to
  // /dev/tty that record describes a target the port no longer has, so mapping must remove it as
  // well.
  ASSERT_TRUE(w16::recordPortOwner(link, "/dev/pts/77"));
  ASSERT_TRUE(w16::mapRootPort(2, "/dev/tty"));
  EXPECT_EQ(fs::read_symlink(link), "/dev/tty");
  EXPECT_FALSE(fs::exists(w16::portOwnerRecord(link)));
}

TEST(RootPorts, WhatCannotBeMapped) {
  w16::testing::TempRoot temp;
  touch(temp.path() / "plain.txt");
  EXPECT_EQ(w16::mapRootPort(1, temp.path() / "plain.txt").error(),
            (temp.path() / "plain.txt").string() + " is not a serial device");
  EXPECT_EQ(w16::mapRootPort(1, temp.path() / "gone").error(),
            (temp.path() / "gone").string() + " does not exist");
  // The ends of the range are refused just outside 1 to 99, the same range that commPortNumber
  // accepts.
  EXPECT_FALSE(w16::mapRootPort(0, "/dev/tty"));
  EXPECT_FALSE(w16::mapRootPort(100, "/dev/tty"));
  // A file of the user's own where the link would go is left alone.
  touch(w16::rootPortLink(3), "mine");
  EXPECT_EQ(w16::mapRootPort(3, "/dev/tty").error(),
            w16::rootPortLink(3).string() + " exists and is not a link");
  // Removal obeys the same rule as mapping: it takes away links only, so an ordinary file in the
  // port's place makes it fail and stays.
  EXPECT_FALSE(w16::unmapRootPort(3));
  // The list is empty for two reasons: the refused mappings left no link behind, and the ordinary
  // file at port 3 does not count as a port.
  EXPECT_TRUE(w16::rootPorts().empty());
}

TEST(RootPorts, ALinkToNothingIsListedAsLeadingNowhere) {
  w16::testing::TempRoot temp;
  ASSERT_TRUE(w16::placeLink(w16::rootPortLink(4), "/dev/ttyUSB9-unplugged"));
  const auto ports = w16::rootPorts();
  // A dangling link must still be listed, with its target kept and an empty device, so that an
  // unplugged adapter can be told from a port that was never mapped.
  ASSERT_EQ(ports.size(), 1u);
  EXPECT_EQ(ports[0].target, "/dev/ttyUSB9-unplugged");
  EXPECT_TRUE(ports[0].device.empty());
}
