// CKvtxDoc on real files: a save that the disk refuses leaves the old document byte for byte,
// and opening reads only regular files of a document's size.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kvtx/shell/document_format.h"
#include "kvtx/shell/kvtx_document.h"
#include "kvtx/shell/transmitter_config.h"
#include "tests/support/temp_root.h"
#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/root.h"

namespace kvtx {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCannotOpen = "Nie można otworzyć pliku.";
constexpr const char* kCannotWrite = "Nie można zapisać pliku.";

// A failed read comes back as the error text in angle brackets, so the comparison that follows
// fails and shows the reason.
std::string contents(const fs::path& file) {
  auto bytes = w16::readWholeFile(file);
  return bytes ? *bytes : "<" + bytes.error() + ">";
}

void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Expected bytes come from writeDocument itself, with only the name changed from a new record and
// an empty table. The tests here therefore judge how the file is handled, not the layout, and they
// match only while the shared record's other saved fields hold their New values.
std::string documentBytes(const std::string& modelName) {
  TransmitterConfig config;
  config.resetForNewDocument();
  config.modelName = modelName;
  const auto bytes = writeDocument(config, CharacteristicTable{});
  return std::string(bytes.begin(), bytes.end());
}

class DocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot());
    savedConfig_ = transmitterConfig();
  }
  // transmitterConfig() hands out one shared record that the tests write to directly, so it is put
  // back here; otherwise a name set by one test would reach the next.
  void TearDown() override { transmitterConfig() = savedConfig_; }

  // The DOS path (through Z:) of a host file.
  static std::string dos(const fs::path& host) { return w16::toDosPath(host); }

  // Members are built in this order and destroyed in reverse, so the temporary root exists before
  // document_ and outlives it.
  w16::testing::TempRoot root_;
  TransmitterConfig savedConfig_;
  CKvtxDoc document_;
};

// How the disk refuses the new document. Each arranges the refusal around `folder`, where the
// old document lies, and undoes it afterwards.
enum class Refusal { FileSizeLimit, DiskFull, ReadOnlyFile };

// Indexed by the numeric value of Refusal, so the order here must follow the enum.
constexpr const char* kRefusalNames[] = {"FileSizeLimit", "DiskFull", "ReadOnlyFile"};

class RefusedSave : public DocumentFileTest, public ::testing::WithParamInterface<Refusal> {
 protected:
  // Runs after a failed assertion or a skip as well, so the two flags record what was really set
  // up and has to be undone.
  void TearDown() override {
    if (limited_) {
      ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
      std::signal(SIGXFSZ, SIG_DFL);
    }
    // Has to happen before root_ is destroyed, which comes after TearDown. MNT_DETACH takes the
    // mount out of the tree at once, even if something on it is still open.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    DocumentFileTest::TearDown();
  }

  fs::path folder_;
  bool limited_ = false;
  bool mounted_ = false;
  rlimit oldLimit_{};
};

TEST_P(RefusedSave, LeavesTheOldDocumentByteIdentical) {
  folder_ = root_.path() / "disk";
  fs::create_directories(folder_);
  // The mount comes before the old document is written, because mounting over a folder hides
  // whatever it already holds.
  if (GetParam() == Refusal::DiskFull) {
    // A small disk of its own, or nothing: filling the test machine's disk is no option.
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root with CAP_SYS_ADMIN): "
                   << std::strerror(errno) << "; the file-size limit covers a refused write";
    // Set only once the mount has succeeded, so the skip above leaves nothing for TearDown to
    // unmount.
    mounted_ = true;
  }
  const fs::path file = folder_ / "KVTX.PRG";
  const std::string old = documentBytes("OLD");
  writeFile(file, old);
  // Proves the starting point: without it, a setup write that failed would be blamed on the save.
  ASSERT_EQ(contents(file), old);
  // The new document is two pages long, so even the page the old one frees cannot hold it.
  transmitterConfig().modelName = std::string(5000, 'N');

  switch (GetParam()) {
    case Refusal::FileSizeLimit:
      ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit_), 0);
      // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
      // the write fail with an error that the save can report.
      std::signal(SIGXFSZ, SIG_IGN);
      {
        rlimit limit = oldLimit_;
        // Less than either document: the old one takes 304 bytes (301 and three letters), the new
        // one over 5000. A save that rewrote the file in place would leave at most 200 bytes,
        // which the comparison below would catch. Only the soft limit drops, so it can be raised
        // again without privileges.
        limit.rlim_cur = 200;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
      }
      limited_ = true;
      break;
    case Refusal::DiskFull: {
      std::ofstream filler(folder_ / "FILLER", std::ios::binary);
      // Each block is flushed at once, so a full disk puts the stream into its error state and the
      // next write ends the loop.
      const std::string page(4096, 'x');
      while (filler.write(page.data(), static_cast<std::streamsize>(page.size()))) filler.flush();
      break;
    }
    case Refusal::ReadOnlyFile:
      // The folder stays writable, so renaming a new file over this one would still be allowed.
      // The case passes only if the save heeds the mode of the file itself.
      ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
      break;
  }

  const w16::Status saved = document_.onSaveDocument(dos(file));
  // Lifted before the checks, since the limit covers the whole process and would also cut off test
  // output that goes to a file.
  if (limited_) {
    ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
    limited_ = false;
  }
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), kCannotWrite);
  EXPECT_EQ(contents(file), old);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_))
    names.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = GetParam() == Refusal::DiskFull
                                                ? std::vector<std::string>{"FILLER", "KVTX.PRG"}
                                                : std::vector<std::string>{"KVTX.PRG"};
  EXPECT_EQ(names, expected) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedSave,
                         ::testing::Values(Refusal::FileSizeLimit, Refusal::DiskFull,
                                           Refusal::ReadOnlyFile),
                         [](const auto& info) {
                           return std::string(kRefusalNames[static_cast<int>(info.param)]);
                         });

TEST_F(DocumentFileTest, SaveReplacesTheDocumentWholeAndWritesThroughALink) {
  const fs::path file = root_.path() / "KVTX.PRG";
  writeFile(file, documentBytes("OLD"));
  fs::create_symlink(file, root_.path() / "LINK.PRG");
  transmitterConfig().modelName = "KVTX-22";
  // Saving by renaming onto the link's own name would turn the link into a regular file and leave
  // the target with the old document. The two checks after this rule out both.
  ASSERT_TRUE(document_.onSaveDocument(dos(root_.path() / "LINK.PRG")));
  EXPECT_EQ(contents(file), documentBytes("KVTX-22"));
  EXPECT_TRUE(fs::is_symlink(root_.path() / "LINK.PRG"));
  ASSERT_TRUE(document_.onSaveDocument(dos(root_.path() / "NEW.PRG")));
  EXPECT_EQ(contents(root_.path() / "NEW.PRG"), documentBytes("KVTX-22"));
  // A device is refused as a target and must still be a device afterwards, not a regular file put
  // in its place.
  EXPECT_FALSE(document_.onSaveDocument(dos("/dev/null")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Only a regular file of at most a document's size is read; the record stays as it was.
TEST_F(DocumentFileTest, OpensOnlyRegularFilesOfADocumentsSize) {
  // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
  // rather than fail it.
  const fs::path pipe = root_.path() / "PIPE.PRG";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  fs::create_directory(root_.path() / "FOLDER.PRG");
  // A name of 65534 characters brings the document exactly to the limit, so LARGEST.PRG and
  // LONGER.PRG lie one byte apart on either side of it.
  const std::string largest = documentBytes(std::string(0xFFFE, 'L'));
  ASSERT_EQ(largest.size(), kLargestDocument);
  writeFile(root_.path() / "LARGEST.PRG", largest);
  writeFile(root_.path() / "LONGER.PRG", largest + "x");
  // The message shows which check refused the file: what is not a regular file cannot be opened,
  // while a regular file that is one byte too long is a format error.
  const struct {
    fs::path file;
    const char* error;  // null: opens
  } cases[] = {
      {"/dev/zero", kCannotOpen},
      {pipe, kCannotOpen},
      {root_.path() / "FOLDER.PRG", kCannotOpen},
      {root_.path() / "LONGER.PRG", kDocumentFormatError},
      {root_.path() / "LARGEST.PRG", nullptr},
  };
  for (const auto& c : cases) {
    // Set again for each case, so a refused open that touched the record shows up as a changed
    // name.
    transmitterConfig().modelName = "KEPT";
    const w16::Status opened = document_.onOpenDocument(dos(c.file));
    if (c.error == nullptr) {
      EXPECT_TRUE(opened) << c.file << ": " << opened.error();
      EXPECT_EQ(transmitterConfig().modelName.size(), 0xFFFEu);
    } else {
      ASSERT_FALSE(opened) << c.file;
      EXPECT_EQ(opened.error(), c.error) << c.file;
      EXPECT_EQ(transmitterConfig().modelName, "KEPT") << c.file;
    }
  }
}

}  // namespace
}  // namespace kvtx
