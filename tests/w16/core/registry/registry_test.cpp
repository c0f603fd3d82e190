/*
 * Exercises the registration database through its Reg calls and, in one test, through RegistryTree
 * directly. Most tests set values, query them back in a different case, and compare the database
 * files in C:\WINDOWS byte for byte. Those files are the shared state: some tests write them
 * before the first call to see what the reader accepts, others read them after a change. Key
 * handles link the steps of a test and can outlive the key they were opened on. The last test
 * compares the processor time of a query in a small and a large database.
 */
#include "w16/core/registry.h"

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_root.h"
#include "w16/core/registry_tree.h"
#include "w16/core/root.h"

namespace fs = std::filesystem;

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(w16::ensureRoot()); }
  fs::path file() const { return temp_.driveC() / "WINDOWS/CLASSES.REG"; }
  // A missing file reads as an empty string here, the same as an empty one.
  std::string contents() const {
    std::ifstream in(file(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static std::string query(w16::HKEY key, std::string_view subKey,
                           long expected = w16::ERROR_SUCCESS) {
    // This start value shows whether a call wrote to its output: a failed query leaves it alone,
    // while a key without a value replaces it with an empty string.
    std::string value = "untouched";
    EXPECT_EQ(w16::RegQueryValue(key, subKey, value), expected) << subKey;
    return value;
  }

  w16::testing::TempRoot temp_;
};

TEST_F(RegistryTest, CreateSetQueryAndThePersistedForm) {
  w16::HKEY key = 0;
  // The keys on the way are created as well, so .prg and Shell appear in the file although no call
  // names them alone.
  ASSERT_EQ(w16::RegCreateKey(w16::HKEY_CLASSES_ROOT, ".prg\\Shell\\Open", &key),
            w16::ERROR_SUCCESS);
  ASSERT_EQ(w16::RegSetValue(key, "Command", w16::REG_SZ, "C:\\KVTX\\KVTX.EXE %1"),
            w16::ERROR_SUCCESS);
  ASSERT_EQ(w16::RegSetValue(w16::HKEY_CLASSES_ROOT, "kvtxfile", w16::REG_SZ, "Dane Kvtx"),
            w16::ERROR_SUCCESS);
  // This finds the .prg key created above. The file keeps the spelling of the first creation, and
  // only the value is added.
  ASSERT_EQ(w16::RegSetValue(w16::HKEY_CLASSES_ROOT, ".PRG", w16::REG_SZ, "kvtxfile"),
            w16::ERROR_SUCCESS);
  EXPECT_EQ(w16::RegCloseKey(key), w16::ERROR_SUCCESS);
  // A key comes before its subkeys, and siblings stay in the order of their creation. That is why
  // .prg comes first although its value was set last. A key without a value has no " = " part.
  EXPECT_EQ(contents(),
            "REGEDIT\r\n"
            "HKEY_CLASSES_ROOT\\.prg = kvtxfile\r\n"
            "HKEY_CLASSES_ROOT\\.prg\\Shell\r\n"
            "HKEY_CLASSES_ROOT\\.prg\\Shell\\Open\r\n"
            "HKEY_CLASSES_ROOT\\.prg\\Shell\\Open\\Command = C:\\KVTX\\KVTX.EXE %1\r\n"
            "HKEY_CLASSES_ROOT\\kvtxfile = Dane Kvtx\r\n");

  const struct {
    const char* subKey;
    long result;
    const char* value;
  } cases[] = {
      {".PRG\\SHELL\\OPEN\\COMMAND", w16::ERROR_SUCCESS, "C:\\KVTX\\KVTX.EXE %1"},
      {".prg", w16::ERROR_SUCCESS, "kvtxfile"},
      {".prg\\shell", w16::ERROR_SUCCESS, ""},  // a key without a value
      {"KVTXFILE", w16::ERROR_SUCCESS, "Dane Kvtx"},
      {".txt", w16::ERROR_BADKEY, "untouched"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(query(w16::HKEY_CLASSES_ROOT, c.subKey, c.result), c.value) << c.subKey;

  w16::HKEY open = 0;
  // The second predefined handle reaches the same database. The key opened here then serves as the
  // start of a relative path.
  ASSERT_EQ(w16::RegOpenKey(w16::HKEY_CLASSES_ROOT_32, ".prg\\shell", &open), w16::ERROR_SUCCESS);
  EXPECT_EQ(query(open, "open\\command"), "C:\\KVTX\\KVTX.EXE %1");
  EXPECT_EQ(w16::RegOpenKey(w16::HKEY_CLASSES_ROOT, ".txt", &key), w16::ERROR_BADKEY);
  EXPECT_EQ(w16::RegCloseKey(open), w16::ERROR_SUCCESS);
  // Closing ends the handle, so a second close and a query through it both fail.
  EXPECT_EQ(w16::RegCloseKey(open), w16::ERROR_BADKEY);
  EXPECT_EQ(query(open, "", w16::ERROR_BADKEY), "untouched");
}

TEST_F(RegistryTest, DeleteTakesTheSubKeysAlong) {
  // One call creates all four levels of this path.
  ASSERT_EQ(w16::RegSetValue(w16::HKEY_CLASSES_ROOT, ".prg\\Shell\\Open\\Command", w16::REG_SZ,
                             "kvtx %1"),
            w16::ERROR_SUCCESS);
  ASSERT_EQ(w16::RegSetValue(w16::HKEY_CLASSES_ROOT, ".doc", w16::REG_SZ, "docfile"),
            w16::ERROR_SUCCESS);
  w16::HKEY shell = 0;
  // Opened before any deletion, so that the handle can be used both for a relative delete and,
  // further down, after its key has gone.
  ASSERT_EQ(w16::RegOpenKey(w16::HKEY_CLASSES_ROOT, ".prg\\shell", &shell), w16::ERROR_SUCCESS);

  // The rows run in order on one database. OPEN must be deleted through the shell handle before
  // the last row removes .prg and everything below it. A null "after" means that the file must
  // stay as it was.
  const struct {
    w16::HKEY key;
    const char* subKey;
    long result;
    const char* after;
  } cases[] = {
      {w16::HKEY_CLASSES_ROOT, ".none", w16::ERROR_BADKEY, nullptr},
      {w16::HKEY_CLASSES_ROOT, "", w16::ERROR_ACCESS_DENIED, nullptr},  // never the whole root
      {shell, "OPEN", w16::ERROR_SUCCESS,
       "REGEDIT\r\nHKEY_CLASSES_ROOT\\.prg\r\nHKEY_CLASSES_ROOT\\.prg\\Shell\r\nHKEY_CLASSES_"
       "ROOT\\.doc = docfile\r\n"},
      {w16::HKEY_CLASSES_ROOT, ".PRG", w16::ERROR_SUCCESS,
       "REGEDIT\r\nHKEY_CLASSES_ROOT\\.doc = docfile\r\n"},
  };
  for (const auto& c : cases) {
    // Taken anew for each row, since the rows before it may have changed the file.
    const std::string before = contents();
    EXPECT_EQ(w16::RegDeleteKey(c.key, c.subKey), c.result) << c.subKey;
    EXPECT_EQ(contents(), c.after != nullptr ? c.after : before) << c.subKey;
  }
  // A handle whose key is gone refuses further work.
  EXPECT_EQ(w16::RegCreateKey(shell, "again", nullptr), w16::ERROR_BADKEY);
  EXPECT_EQ(query(w16::HKEY_CLASSES_ROOT, ".prg\\shell\\open\\command", w16::ERROR_BADKEY),
            "untouched");
}

TEST_F(RegistryTest, ReadsItsFileAndRefusesWhatItCannotKeep) {
  // The file mixes LF and CR LF, spells the root key in lower case, has a line that is no key and
  // ends without a line break. The good lines must be read all the same.
  std::ofstream(file(), std::ios::binary)
      << "REGEDIT\n"
         "HKEY_CLASSES_ROOT\\.wri = wrifile\n"
         "garbage line \x01\xff\n"
         "hkey_classes_root\\wrifile\\shell\\open\\command = write.exe %1\r\n"
         "HKEY_CLASSES_ROOT\\.wri = second";
  EXPECT_EQ(query(w16::HKEY_CLASSES_ROOT, "wrifile\\shell\\open\\command"), "write.exe %1");
  EXPECT_EQ(query(w16::HKEY_CLASSES_ROOT, ".wri"), "second");  // a later line sets the value again

  // A type other than REG_SZ is refused, even though the data given here is text.
  EXPECT_EQ(w16::RegSetValue(w16::HKEY_CLASSES_ROOT, "x", 3, "binary"),
            w16::ERROR_INVALID_PARAMETER);
  // In the text file, the part after the line break would be read back as a key y of its own.
  EXPECT_EQ(
      w16::RegSetValue(w16::HKEY_CLASSES_ROOT, "x", w16::REG_SZ, "a\r\nHKEY_CLASSES_ROOT\\y = b"),
      w16::ERROR_INVALID_PARAMETER);
  // The file separates a key from its value with " = ", so a key with this name would be read back
  // as key a with value b.
  EXPECT_EQ(w16::RegCreateKey(w16::HKEY_CLASSES_ROOT, "a = b", nullptr),
            w16::ERROR_INVALID_PARAMETER);
  EXPECT_EQ(w16::RegOpenKey(0x1234, "", nullptr), w16::ERROR_BADKEY);
  // None of the refused calls may have left the key x behind.
  EXPECT_EQ(query(w16::HKEY_CLASSES_ROOT, "x", w16::ERROR_BADKEY), "untouched");
}

TEST_F(RegistryTest, KeysDeeperThanTheLimitAreRefused) {
  // Builds a path of the given depth from one repeated name: three levels give k\k\k.
  auto path = [](std::size_t levels) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += i == 0 ? "k" : "\\k";
    return text;
  };
  // A file with a key hundreds of thousands of levels deep once exhausted the stack.
  std::ofstream(file(), std::ios::binary) << "REGEDIT\r\nHKEY_CLASSES_ROOT\\" << path(400000)
                                          << " = deep\r\nHKEY_CLASSES_ROOT\\.wri = wrifile\r\n";
  // The line that is too deep is skipped as a whole: not even its first level k exists, and the
  // line after it is still read.
  EXPECT_EQ(query(w16::HKEY_CLASSES_ROOT, ".wri"), "wrifile");
  EXPECT_EQ(query(w16::HKEY_CLASSES_ROOT, "k", w16::ERROR_BADKEY), "untouched");

  // 512 levels is the deepest path accepted, and 513 is refused.
  EXPECT_EQ(w16::RegSetValue(w16::HKEY_CLASSES_ROOT, path(512), w16::REG_SZ, "deepest"),
            w16::ERROR_SUCCESS);
  EXPECT_EQ(query(w16::HKEY_CLASSES_ROOT, path(512)), "deepest");
  EXPECT_EQ(w16::RegCreateKey(w16::HKEY_CLASSES_ROOT, path(513), nullptr),
            w16::ERROR_INVALID_PARAMETER);
  w16::HKEY deep = 0;
  ASSERT_EQ(w16::RegOpenKey(w16::HKEY_CLASSES_ROOT, path(512), &deep), w16::ERROR_SUCCESS);
  // The limit counts from the root and not from the handle: one level below a key at depth 512
  // would be the 513th.
  EXPECT_EQ(w16::RegSetValue(deep, "one more", w16::REG_SZ, "x"), w16::ERROR_INVALID_PARAMETER);
  EXPECT_EQ(w16::RegCloseKey(deep), w16::ERROR_SUCCESS);
}

// The predefined keys of the later registry: two more database files, two keys that stand for
// places in them, and two that hold nothing and take no change.
TEST_F(RegistryTest, TheLaterRootsKeepTheirOwnFiles) {
  auto read = [&](const char* name) {
    std::ifstream in(temp_.driveC() / "WINDOWS" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // Current user stands for HKEY_USERS\.DEFAULT in USER.REG, and current config for
  // HKEY_LOCAL_MACHINE\Config\0001 in SYSTEM.REG. The expected texts below therefore show the full
  // place and not the name used in the call.
  ASSERT_EQ(w16::RegSetValue(w16::HKEY_CURRENT_USER, "Software\\Kvtx", w16::REG_SZ, "user"),
            w16::ERROR_SUCCESS);
  ASSERT_EQ(w16::RegSetValue(w16::HKEY_LOCAL_MACHINE, "Software\\Kvtx", w16::REG_SZ, "machine"),
            w16::ERROR_SUCCESS);
  ASSERT_EQ(w16::RegSetValue(w16::HKEY_CURRENT_CONFIG, "Display", w16::REG_SZ, "vga"),
            w16::ERROR_SUCCESS);
  EXPECT_EQ(read("USER.REG"),
            "REGEDIT\r\nHKEY_USERS\\.DEFAULT\r\nHKEY_USERS\\.DEFAULT\\Software\r\n"
            "HKEY_USERS\\.DEFAULT\\Software\\Kvtx = user\r\n");
  EXPECT_EQ(read("SYSTEM.REG"),
            "REGEDIT\r\nHKEY_LOCAL_MACHINE\\Software\r\nHKEY_LOCAL_MACHINE\\Software\\Kvtx = "
            "machine\r\nHKEY_LOCAL_MACHINE\\Config\r\nHKEY_LOCAL_MACHINE\\Config\\0001\r\n"
            "HKEY_LOCAL_MACHINE\\Config\\0001\\Display = vga\r\n");
  EXPECT_FALSE(fs::exists(file())) << "the classes database is not touched";
  // The same values are reached through the full path, in another case for the first.
  EXPECT_EQ(query(w16::HKEY_USERS, ".default\\software\\kvtx"), "user");
  EXPECT_EQ(query(w16::HKEY_LOCAL_MACHINE, "Config\\0001\\Display"), "vga");
  EXPECT_EQ(query(w16::HKEY_CLASSES_ROOT, "Software\\Kvtx", w16::ERROR_BADKEY), "untouched");

  // A predefined key exists before anything is written under it, and is never deleted.
  ASSERT_EQ(w16::RegDeleteKey(w16::HKEY_USERS, ".DEFAULT"), w16::ERROR_SUCCESS);
  w16::HKEY user = 0;
  // The key .DEFAULT was just deleted with all below it, yet the predefined key that stands for it
  // still opens and reads as an empty value.
  EXPECT_EQ(w16::RegOpenKey(w16::HKEY_CURRENT_USER, "", &user), w16::ERROR_SUCCESS);
  EXPECT_EQ(query(user, ""), "");
  // The rule holds for an opened handle as well as for the predefined one: an empty subkey name
  // would delete the key itself.
  EXPECT_EQ(w16::RegDeleteKey(user, ""), w16::ERROR_ACCESS_DENIED);
  EXPECT_EQ(w16::RegDeleteKey(w16::HKEY_CURRENT_CONFIG, ""), w16::ERROR_ACCESS_DENIED);
  EXPECT_EQ(w16::RegCloseKey(user), w16::ERROR_SUCCESS);
  EXPECT_EQ(w16::RegCloseKey(w16::HKEY_LOCAL_MACHINE), w16::ERROR_SUCCESS);

  // Setting a value or creating a subkey is denied, but creating with an empty name only opens the
  // key and succeeds. Deleting X reports a bad key rather than denied access, since there is no X
  // to delete.
  for (const w16::HKEY madeUp : {w16::HKEY_PERFORMANCE_DATA, w16::HKEY_DYN_DATA}) {
    EXPECT_EQ(w16::RegSetValue(madeUp, "X", w16::REG_SZ, "v"), w16::ERROR_ACCESS_DENIED);
    EXPECT_EQ(w16::RegSetValue(madeUp, "", w16::REG_SZ, "v"), w16::ERROR_ACCESS_DENIED);
    EXPECT_EQ(w16::RegCreateKey(madeUp, "X", nullptr), w16::ERROR_ACCESS_DENIED);
    EXPECT_EQ(w16::RegCreateKey(madeUp, "", nullptr), w16::ERROR_SUCCESS);
    EXPECT_EQ(query(madeUp, ""), "");
    EXPECT_EQ(query(madeUp, "X", w16::ERROR_BADKEY), "untouched");
    EXPECT_EQ(w16::RegDeleteKey(madeUp, "X"), w16::ERROR_BADKEY);
  }
}

// A few siblings are compared one by one, more are found through an index: every key is found
// (in any case) as their number grows past that bound and falls back below it, and the file
// keeps their order.
TEST(RegistryTree, SiblingsAreFoundAsTheirNumberCrossesTheIndexBound) {
  w16::RegistryTree tree;
  bool created = false;
  auto name = [](int i) { return "k" + std::to_string(i); };
  // Checks all eight names on each call: those from "from" up to but not including "to" must be
  // found with their own value, the others must be absent. The lookup uses a capital K where the
  // keys were created with a small one.
  auto expectKeys = [&](int from, int to) {
    for (int i = 0; i < 8; ++i) {
      const w16::RegistryTree::Key* key = tree.find({"K" + std::to_string(i)});
      if (i >= from && i < to) {
        ASSERT_NE(key, nullptr) << i;
        EXPECT_EQ(key->value, name(i) + "v");
      } else {
        EXPECT_EQ(key, nullptr) << i;
      }
    }
  };
  // Growing by one key at a time and checking after each step covers the bound wherever it lies
  // between one and eight siblings.
  for (int i = 0; i < 8; ++i) {
    tree.create({name(i)}, created)->value = name(i) + "v";
    expectKeys(0, i + 1);
  }
  // Removing from the front changes the position of each key that stays, so an index that kept old
  // positions would find the wrong key or none. Only k7 is left at the end.
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(tree.remove({name(i)})) << i;
    expectKeys(i + 1, 8);
  }
  // The keys return in falling order behind k7, which is why the file below runs from k7 down to
  // k0.
  for (int i = 6; i >= 0; --i) tree.create({name(i)}, created)->value = name(i) + "v";
  expectKeys(0, 8);
  EXPECT_EQ(tree.serialize(),
            "REGEDIT\r\nHKEY_CLASSES_ROOT\\k7 = k7v\r\nHKEY_CLASSES_ROOT\\k6 = k6v\r\n"
            "HKEY_CLASSES_ROOT\\k5 = k5v\r\nHKEY_CLASSES_ROOT\\k4 = k4v\r\n"
            "HKEY_CLASSES_ROOT\\k3 = k3v\r\nHKEY_CLASSES_ROOT\\k2 = k2v\r\n"
            "HKEY_CLASSES_ROOT\\k1 = k1v\r\nHKEY_CLASSES_ROOT\\k0 = k0v\r\n");
}

}  // namespace

namespace {

// Builds the file text directly, so no time goes into creating the keys one by one through the
// registry calls. The second key, for example, becomes the line HKEY_CLASSES_ROOT\.k1 = v1.
std::string flatDatabase(int keys) {
  std::string text = "REGEDIT\r\n";
  for (int i = 0; i < keys; ++i)
    text += "HKEY_CLASSES_ROOT\\.k" + std::to_string(i) + " = v" + std::to_string(i) + "\r\n";
  return text;
}

// The processor time of one query of the last key of a flat database of `keys` keys: the
// process's own time, which other work on the machine does not stretch.
std::chrono::nanoseconds queryTime(const w16::testing::TempRoot& temp, int keys) {
  // The database is written before the clock is first read, so building and writing it is not part
  // of the measured time.
  std::ofstream(temp.driveC() / "WINDOWS/CLASSES.REG", std::ios::binary) << flatDatabase(keys);
  const auto cpuNow = [] {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
  };
  const auto start = cpuNow();
  std::string value;
  // The last key stands behind all its siblings, and the capital K makes the lookup ignore case.
  EXPECT_EQ(w16::RegQueryValue(w16::HKEY_CLASSES_ROOT, ".K" + std::to_string(keys - 1), value),
            w16::ERROR_SUCCESS);
  EXPECT_EQ(value, "v" + std::to_string(keys - 1));
  return cpuNow() - start;
}

}  // namespace

// A database of 80,000 flat keys is read in time near-linear in the file: one query took
// 12.5 s when every key was looked up among all its siblings. Ten times the keys may cost at
// most forty times the time (linear is ten, the old search a hundred), in any build and under
// any load, since the time is the process's own; bench/registry measures it.
TEST(RegistryScale, EightyThousandFlatKeysAnswerAQueryQuickly) {
  // There is no fixture here, so the test makes its own root, and does so before ensureRoot.
  w16::testing::TempRoot temp;
  ASSERT_TRUE(w16::ensureRoot());
  // The smallest of three runs is used, because one slow run would raise the limit and hide a slow
  // large query. If the small query takes 1 ms, the large one may take up to 40 ms.
  auto small = queryTime(temp, 8000);
  for (int i = 0; i < 2; ++i) small = std::min(small, queryTime(temp, 8000));
  const auto large = queryTime(temp, 80000);
  EXPECT_LT(large, 40 * small) << "8,000 keys: " << small.count()
                               << " ns, 80,000 keys: " << large.count() << " ns";
  std::string value;
  // The 80,000 keys are still in place, so these calls change a key in the middle and delete the
  // first one. The query comes after the deletion, to show that the middle key is still found once
  // a sibling before it has gone.
  ASSERT_EQ(w16::RegSetValue(w16::HKEY_CLASSES_ROOT, ".k40000", w16::REG_SZ, "changed"),
            w16::ERROR_SUCCESS);
  ASSERT_EQ(w16::RegDeleteKey(w16::HKEY_CLASSES_ROOT, ".K0"), w16::ERROR_SUCCESS);
  ASSERT_EQ(w16::RegQueryValue(w16::HKEY_CLASSES_ROOT, ".k40000", value), w16::ERROR_SUCCESS);
  EXPECT_EQ(value, "changed");
  EXPECT_EQ(w16::RegQueryValue(w16::HKEY_CLASSES_ROOT, ".k0", value), w16::ERROR_BADKEY);
}
