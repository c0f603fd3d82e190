// The Debian package as a user gets it: CPack builds it from the build tree; its contents are
// listed by dpkg-deb; the programs run from the unpacked tree, the configurator finding its help
// pages beside it and reading the demo's transmitter; the desktop entries are valid, the man
// pages are gzip files, and the distribution disk is the build's, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/peer.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// A status of -1 means that the command could not be started or did not exit normally; otherwise
// it is the shell's exit status.
struct ShellRun {
  int status;
  std::string out;
};

// Reads the pipe to its end before pclose, which then waits for the shell and returns its wait
// status. The added redirection belongs to the last command of a pipeline only, so messages of
// earlier stages are not captured in out.
ShellRun shell(const std::string& command) {
  ShellRun run{-1, {}};
  if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
      run.out.append(buffer, count);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Single quotes keep spaces and other shell characters literal; the path itself must hold no
// single quote.
std::string quote(const fs::path& path) { return "'" + path.string() + "'"; }

// Builds and unpacks the package once for the whole suite, and the tests share the results through
// static members. They only read the unpacked tree, apart from what its programs do, and keep
// their own files in separate roots.
class Package : public ::testing::Test {
 protected:
  // Asserts nothing itself: it leaves work null when dpkg-deb is missing and deb empty when no
  // package is found, and SetUp reports either before each test.
  static void SetUpTestSuite() {
    if (shell("command -v dpkg-deb").status != 0) return;
    work = new w16::testing::TempRoot;
    const ShellRun built =
        shell("cpack -G DEB --config '" W16_BINARY_DIR "/CPackConfig.cmake' -B " +
              quote(work->path() / "out"));
    buildLog = built.out;
    // The file is found by its extension, so that a wrong name fails in the test of the name and
    // not here.
    for (const auto& entry : fs::directory_iterator(work->path() / "out"))
      if (entry.path().extension() == ".deb") deb = entry.path();
    // Option -x only extracts the files: nothing is installed and no maintainer script runs.
    if (!deb.empty()) shell("dpkg-deb -x " + quote(deb) + " " + quote(work->path() / "tree"));
  }
  static void TearDownTestSuite() {
    delete work;
    work = nullptr;
  }
  void SetUp() override {
    if (work == nullptr) {
      W16_PEER_MISSING() << "dpkg-deb missing: install the Debian package dpkg-dev";
    }
    ASSERT_FALSE(deb.empty()) << buildLog;
  }
  // Dereferences work, so it may be called only in a test body, after SetUp has found the package.
  static fs::path tree() { return work->path() / "tree"; }

  static inline w16::testing::TempRoot* work = nullptr;
  static inline fs::path deb;
  static inline std::string buildLog;
};

TEST_F(Package, HoldsEveryProgramWithItsManPageTheDesktopEntryIconHelpAndDisk) {
  EXPECT_EQ(deb.filename(), "kvtx-package_1.0.0_amd64.deb");
  const ShellRun listing = shell("dpkg-deb -c " + quote(deb));
  ASSERT_EQ(listing.status, 0) << listing.out;
  std::set<std::string> paths;
  std::istringstream lines(listing.out);
  for (std::string line; std::getline(lines, line);) {
    // Each listing line ends in a path such as " ./usr/bin/kvtx". The match starts at the space,
    // so skipping two characters leaves "/usr/bin/kvtx", the form looked up below.
    const auto dot = line.find(" ./");
    if (dot != std::string::npos) paths.insert(line.substr(dot + 2));
  }
  for (const char* program :
       {"kvtx", "scrx16", "setup", "unsetup", "txsim", "disktool", "progman", "regsvr"}) {
    EXPECT_TRUE(paths.count(std::string("/usr/bin/") + program)) << program;
    EXPECT_TRUE(paths.count(std::string("/usr/share/man/man1/") + program + ".1.gz")) << program;
  }
  for (const char* path :
       {"/usr/share/applications/kvtx.desktop", "/usr/share/applications/kvtx-demo.desktop",
        "/usr/share/icons/hicolor/48x48/apps/kvtx.png", "/usr/share/kvtx/help/map.txt",
        "/usr/share/kvtx/help/index.html", "/usr/share/kvtx/help/dialog-113.html",
        "/usr/share/kvtx/disk/SETUP.EXE", "/usr/share/kvtx/disk/SETUP.SCR",
        "/usr/share/doc/kvtx-package/copyright"})
    EXPECT_TRUE(paths.count(path)) << path;

  const ShellRun depends = shell("dpkg-deb -f " + quote(deb) + " Package Version Depends");
  EXPECT_NE(depends.out.find("Package: kvtx-package"), std::string::npos) << depends.out;
  EXPECT_NE(depends.out.find("qt6-qpa-plugins"), std::string::npos) << depends.out;
  EXPECT_NE(depends.out.find("libqt6charts6"), std::string::npos) << depends.out;
}

TEST_F(Package, TheProgramsRunFromTheUnpackedTree) {
  const fs::path bin = tree() / "usr" / "bin";
  w16::testing::TempRoot root;
  const ShellRun help = shell(quote(bin / "kvtx") + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("kvtx read"), std::string::npos) << help.out;
  // The demo gets a root inside the temporary one, so the run starts without settings from
  // elsewhere.
  const ShellRun read = shell(quote(bin / "kvtx") + " read --demo --model KVTX-22 --root " +
                              quote(root.path() / "demo"));
  EXPECT_EQ(read.status, 0) << read.out;
  EXPECT_EQ(read.out.substr(0, read.out.find('\n')), "Typ przetwornika:       KVTX-22");
  // F1 in the read-out finds the installed page beside the program.
  std::ofstream(root.path() / "f1.ui") << "key F1\nend\n";
  // The variables hold for this one command. Sending the transcript to standard output brings it
  // through the pipe into out, where the help call can be searched for.
  const ShellRun f1 = shell("W16_UI=headless W16_TRANSCRIPT=/dev/stdout W16_UI_SCRIPT=" +
                            quote(root.path() / "f1.ui") + " " + quote(bin / "kvtx") + " --demo");
  // The low part of the context, 0x71, is 113, the number in the page's name.
  EXPECT_NE(f1.out.find("help KVTX.HLP context 0x20071 dialog-113.html"), std::string::npos)
      << f1.out;
  EXPECT_EQ(shell(quote(bin / "txsim") + " --help").status, 0);
  EXPECT_EQ(shell(quote(bin / "scrx16") + " --help").status, 0);
  // Run without arguments, it is judged by its usage text alone, not by its exit status.
  EXPECT_NE(shell(quote(bin / "disktool")).out.find("disktool compress"), std::string::npos);
  EXPECT_EQ(shell(quote(bin / "progman") + " --help").status, 0);
}

TEST_F(Package, ManPagesDesktopEntriesIconAndDiskAreSound) {
  const fs::path share = tree() / "usr" / "share";
  for (const auto& entry : fs::directory_iterator(share / "man" / "man1")) {
    EXPECT_EQ(shell("gzip -t " + quote(entry.path())).status, 0) << entry.path();
    // The status of this pipeline would be that of head, so the rendered text is checked instead:
    // the NAME heading must be in the first four lines.
    const ShellRun page = shell("zcat " + quote(entry.path()) + " | man -l - | head -4");
    EXPECT_NE(page.out.find("NAME"), std::string::npos) << entry.path() << page.out;
  }
  const std::string icon = readFile(share / "icons/hicolor/48x48/apps/kvtx.png");
  // The bytes up to index 23 are read below, so a shorter file has to stop the test here.
  ASSERT_GT(icon.size(), 24u);
  EXPECT_EQ(icon.substr(1, 3), "PNG");
  // In a PNG the width fills bytes 16 to 19 and the height bytes 20 to 23, high byte first, so 19
  // and 23 are the low bytes.
  EXPECT_EQ(static_cast<unsigned char>(icon[19]), 48u) << "48 pixels wide";
  EXPECT_EQ(static_cast<unsigned char>(icon[23]), 48u) << "48 pixels high";
  // Goes through the build's own disk files; one that the package lacks reads as empty text and so
  // differs from any file with content.
  for (const auto& entry : fs::directory_iterator(fs::path(DISTRIBUTION_DISK)))
    EXPECT_EQ(readFile(share / "kvtx/disk" / entry.path().filename()), readFile(entry.path()))
        << entry.path().filename();
  // Comes last, so the checks above have already run when this tool is missing.
  if (shell("command -v desktop-file-validate").status != 0) {
    W16_PEER_MISSING() << "desktop-file-validate missing: install desktop-file-utils";
  }
  const ShellRun valid =
      shell("desktop-file-validate " + quote(share / "applications/kvtx.desktop") + " " +
            quote(share / "applications/kvtx-demo.desktop"));
  EXPECT_EQ(valid.status, 0) << valid.out;
  // Warnings need not change the exit status, so the output must be empty too.
  EXPECT_EQ(valid.out, "");
}

}  // namespace
