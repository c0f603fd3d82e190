// Writes an NE fixture: make_ne_fixture OUTPUT FILE-VERSION PRODUCT-VERSION [SHIFT]
// (versions as a.b.c.d; "none" as the file version writes a file without a version resource).

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/w16/core/version/ne_image.h"

namespace {

// Packs four numbers into two dwords, two to a dword with the earlier one in the high half:
// 1.2.65535.4 gives 0x00010002 and 0xFFFF0004. With fewer than four numbers it returns false and
// leaves both outputs untouched.
bool parseVersion(const char* text, std::uint32_t& mostSignificant,
                  std::uint32_t& leastSignificant) {
  unsigned parts[4];
  if (std::sscanf(text, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) != 4)
    return false;
  mostSignificant = parts[0] << 16 | (parts[1] & 0xFFFF);
  leastSignificant = parts[2] << 16 | (parts[3] & 0xFFFF);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_ne_fixture OUTPUT FILE-VERSION PRODUCT-VERSION [SHIFT]\n");
    return 2;
  }
  w16::testing::NeImageContents contents;
  // With "none" the product version is not parsed, though the argument count above still requires
  // one.
  if (std::string(argv[2]) == "none")
    contents.withVersion = false;
  else if (!parseVersion(argv[2], contents.fileVersionMS, contents.fileVersionLS) ||
           !parseVersion(argv[3], contents.productVersionMS, contents.productVersionLS))
    return 2;
  if (argc > 4) contents.alignmentShift = static_cast<std::uint16_t>(std::stoi(argv[4]));
  const auto image = w16::testing::makeNeImage(contents);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(image.bytes.data()),
            static_cast<std::streamsize>(image.bytes.size()));
  // A failed open also leaves the stream in a failed state, so it ends in status 1; bad arguments
  // give 2.
  return out ? 0 : 1;
}
