// disk: a distribution disk made from its manifest (tools/disktool/disk_manifest.h).

#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>

#include "tools/disktool/disk_manifest.h"
#include "tools/disktool/disktool.h"
#include "tools/disktool/files.h"
#include "tools/disktool/script_encoding.h"
#include "tools/disktool/szdd_compressor.h"
#include "tools/disktool/szdd_names.h"
#include "w16/core/ansi_text.h"
#include "w16/core/atomic_file.h"

namespace disktool {

namespace fs = std::filesystem;

namespace {

using Programs = std::map<std::string, fs::path>;

// The bytes of one file as the disk carries them.
w16::Result<std::vector<std::uint8_t>> diskBytes(const DiskFile& file,
                                                 std::vector<std::uint8_t> source) {
  // Copied files leave here, so the 32-bit size limit below applies only to files that get
  // compressed.
  if (file.kind == DiskFile::Kind::Copy) return source;
  if (file.kind == DiskFile::Kind::Encode) {
    auto encoded = encodeScript(std::string(source.begin(), source.end()));
    if (!encoded) return w16::Error{encoded.error()};
    // The encoded script takes the place of the source and goes on to be compressed, so the size
    // check sees the encoded length.
    source.assign(encoded->begin(), encoded->end());
  }
  if (source.size() > std::numeric_limits<std::uint32_t>::max())
    return w16::Error{"4 GiB or more do not fit an SZDD file"};
  return compressSzdd(source, compressedName(file.expandedName).missingCharacter);
}

// A source such as "@SETUP" is looked up as "SETUP" among the --program values, with letter case
// significant. Any other source is taken relative to the manifest's folder, unless it is an
// absolute path, which the / operator uses alone.
w16::Result<fs::path> sourcePath(const DiskFile& file, const fs::path& manifestFolder,
                                 const Programs& programs) {
  if (!file.source.starts_with("@")) return manifestFolder / file.source;
  const auto program = programs.find(file.source.substr(1));
  if (program == programs.end())
    return w16::Error{"no --program " + file.source.substr(1) + "=PATH was given"};
  return program->second;
}

// An existing OUTDIR is replaced only when it is a disk of this manifest: a folder of its files.
w16::Status checkReplaceable(const fs::path& folder, const DiskManifest& manifest) {
  std::error_code error;
  if (!fs::exists(folder, error)) return w16::success();
  if (!fs::is_directory(folder, error)) return w16::Error{folder.string() + " is not a folder"};
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    bool listed = false;
    // Letter case is ignored, so a file "setup.exe" on the host matches a disk name "SETUP.EXE".
    for (const DiskFile& file : manifest.files) listed |= w16::equalsNoCase(file.diskName, name);
    // The name alone is not enough: a subfolder with a listed name also stops the replacement,
    // since the whole folder is deleted later.
    if (!listed || !entry.is_regular_file())
      return w16::Error{folder.string() + " holds " + name +
                        ", which is not a file of the disk; it is not replaced"};
  }
  // If the folder cannot be opened, the iterator starts at its end and the loop body never runs;
  // only this test tells that from an empty folder.
  if (error) return w16::Error{folder.string() + ": " + error.message()};
  return w16::success();
}

// A date that cannot be converted, or a file time that cannot be set, leaves the file as it is and
// does not fail the disk.
void stamp(const fs::path& path, w16::DosDateTime date) {
  const auto when = w16::fromDosDateTime(date);
  std::error_code ignored;
  if (when)
    fs::last_write_time(
        path, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(*when)),
        ignored);
}

// Takes the files in manifest order and stops at the first fault, leaving those already written in
// the folder; runDisk then removes the folder as a whole.
w16::Status writeDisk(const DiskManifest& manifest, const fs::path& manifestFolder,
                      const Programs& programs, const fs::path& folder, std::ostream& out) {
  for (const DiskFile& file : manifest.files) {
    const auto fault = [&](const std::string& why) {
      return w16::Error{"line " + std::to_string(file.line) + ": " + why};
    };
    auto source = sourcePath(file, manifestFolder, programs);
    if (!source) return fault(source.error());
    auto bytes = readWholeFile(*source);
    if (!bytes) return fault(bytes.error());
    // Taken before the bytes are moved into diskBytes, because the report below needs the original
    // length.
    const std::size_t size = bytes->size();
    auto written = diskBytes(file, std::move(*bytes));
    if (!written) return fault(source->string() + " " + written.error());
    const fs::path target = folder / file.diskName;
    if (auto result = w16::replaceFileContents(target, *written); !result)
      return fault(result.error());
    // A program copied to the disk stays one (SETUP.EXE is started from there).
    std::error_code error;
    if (file.kind == DiskFile::Kind::Copy &&
        (fs::status(*source, error).permissions() & fs::perms::owner_exec) != fs::perms::none)
      fs::permissions(target,
                      fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::add, error);
    // Done after the contents are written, since writing would set the modification time to the
    // present again.
    if (manifest.date) stamp(target, *manifest.date);
    out << file.diskName << " <- " << source->string() << " (" << size << " -> " << written->size()
        << " bytes)\n";
  }
  return w16::success();
}

}  // namespace

// Checks the arguments, the manifest and the folder to be replaced before it creates anything. The
// disk is then built in a temporary folder and swapped in by renaming.
int runDisk(const Arguments& arguments, Io io) {
  if (arguments.positional.size() != 2) {
    io.err << "usage: disktool disk [--program NAME=PATH]... MANIFEST OUTDIR\n";
    return kExitUsage;
  }
  Programs programs;
  for (const std::string& value : arguments.all("program")) {
    const std::size_t equals = value.find('=');
    // The first "=" divides the value: "SETUP=/a=b" gives the name SETUP and the path /a=b, while
    // "=/a" and "SETUP=" are refused.
    if (equals == std::string::npos || equals == 0 || equals + 1 == value.size()) {
      io.err << "disktool disk: --program takes NAME=PATH, not '" << value << "'\n";
      return kExitUsage;
    }
    // A name given twice keeps its last path.
    programs[value.substr(0, equals)] = value.substr(equals + 1);
  }
  const fs::path manifestPath = arguments.positional[0];
  auto text = readWholeFile(manifestPath);
  if (!text) {
    io.err << "disktool disk: " << text.error() << "\n";
    return kExitFailure;
  }
  auto manifest = parseDiskManifest(std::string(text->begin(), text->end()));
  if (!manifest) {
    io.err << "disktool disk: " << manifestPath.string() << ": " << manifest.error() << "\n";
    return kExitFailure;
  }

  // A link to a folder is followed, so that the folder it names is the one replaced.
  std::error_code error;
  fs::path folder = arguments.positional[1];
  // Without this, the renames below would move the link itself and leave the folder it points to
  // untouched.
  if (fs::is_symlink(folder, error)) folder = fs::canonical(folder, error);
  if (auto replaceable = checkReplaceable(folder, *manifest); !replaceable) {
    io.err << "disktool disk: " << replaceable.error() << "\n";
    return kExitFailure;
  }
  // The disk is made beside OUTDIR and then put in its place, so it appears whole or not at all.
  const std::string suffix = std::to_string(std::random_device()());
  fs::path parent = folder.parent_path();
  if (parent.empty()) parent = ".";
  // For OUTDIR out/disk1 and suffix 42 this is out/.disk1.new-42. Both temporary names share the
  // parent of the final folder, so the swap needs only renames within one folder.
  const fs::path fresh = parent / ("." + folder.filename().string() + ".new-" + suffix);
  const fs::path old = parent / ("." + folder.filename().string() + ".old-" + suffix);
  // Callers build the text of why before the call, which matters because remove_all overwrites the
  // shared error.
  const auto fail = [&](const std::string& why) {
    fs::remove_all(fresh, error);
    io.err << "disktool disk: " << why << "\n";
    return kExitFailure;
  };
  // Also creates missing parents of OUTDIR. The result is false when the folder already exists, so
  // files are never added to one left from another run.
  if (!fs::create_directories(fresh, error)) return fail(fresh.string() + ": " + error.message());
  if (auto written = writeDisk(*manifest, manifestPath.parent_path(), programs, fresh, io.out);
      !written)
    return fail(manifestPath.string() + ": " + written.error());
  const bool replacing = fs::exists(folder, error);
  // The old disk has to move away first, because rename cannot replace a folder that still holds
  // files. The second rename runs only if this one succeeded.
  if (replacing) fs::rename(folder, old, error);
  if (!error) fs::rename(fresh, folder, error);
  if (error) {
    if (replacing && !fs::exists(folder)) fs::rename(old, folder, error);
    return fail(folder.string() + ": " + error.message());
  }
  // The new disk is already in place, so a failure to delete the old one does not change the exit
  // code. When nothing was replaced, there is no such folder and the call does nothing.
  fs::remove_all(old, error);
  return kExitSuccess;
}

}  // namespace disktool
