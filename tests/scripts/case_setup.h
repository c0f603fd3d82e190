#pragma once
// Prepares a fresh machine root for one process-test case folder:
// - the case's files go to C:\SETUP; its subfolder drive_c/ is copied as a tree onto drive C:,
//   a subfolder drive_a/ (any other letter alike) becomes drive A: with its link in dosdevices/,
//   every other subfolder is copied as a tree below C:\SETUP;
// - C:\WINDOWS\SCRX16.INI switches the debug log on into C:\DEBUG.DBG, unless drive_c/ brings
//   that profile itself;
// - every file copied gets the DOS date 01/03/1998 10:00:00;
// - drive C: states 64 MiB of free space ([FreeSpace] of w16.ini), so copies and logs do not
//   depend on the machine;
// - the lines of the case's "fixtures" file then change the tree, one directive each (paths
//   are DOS paths below C:\, without the drive, or below another drive's root with it, A:\...):
//     date PATH DD/MM/YYYY HH:MM:SS   the file's DOS date and time
//     attr PATH LETTERS               its attributes: any of R H S A, or - for none
//     fill PATH SIZE                  a new file of SIZE bytes of a repeating pattern
//     szdd PATH SOURCE                SOURCE compressed in the SZDD format into PATH
//     cut PATH SIZE                   the file cut to SIZE bytes
//     pe PATH VERSION                 a PE executable with the file version a.b.c.d, or none
//     free DRIVE BYTES                the free space drive DRIVE states
//     windows VERSION                 the Windows version the machine reports (3.95)
//     program PATH NAME [szdd]        the built program NAME (setup, scrx16, ...), compressed in
//                                     the SZDD format with szdd
//   Blank lines and lines starting with "#" are ignored.

#include <filesystem>
#include <map>
#include <string>

namespace scrx16::testing {

struct CaseSetupResult {
  std::string error;       // why the setup failed; empty when it did not
  std::string skipReason;  // what this machine lacks for the case (PE fixtures, attributes)
};

// `drive` is the root's drive_c folder, `peFixtures` the folder of the built PE files
// ("pe-2.0.0.0.dll", "pe-none.dll"); empty when none were built. `programs` names the built
// programs the "program" directive may put into the tree.
CaseSetupResult setUpCase(const std::filesystem::path& caseDir, const std::filesystem::path& root,
                          const std::filesystem::path& peFixtures,
                          const std::map<std::string, std::filesystem::path>& programs = {});

// The file names of a case folder that are the case's description, not files to copy.
bool isCaseDescription(const std::string& name);

}  // namespace scrx16::testing
