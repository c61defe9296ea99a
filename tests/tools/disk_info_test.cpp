/*
 * Checks the text report PrintInfo gives for disks held in memory, in an image and in a folder.
 * Info captures the report or hands on the error, and TwoScenarioDisk supplies one scenario that
 * loads and one that does not.
 */
#include "disk_info.h"

#include <gtest/gtest.h>

#include "atr/atr_file_system.h"
#include "atr/host_directory.h"
#include "support/memory_disk.h"
#include "support/temp_dir.h"

namespace halvorn::disk {
namespace {

using testing::MinimalDisk;

Result<std::string> Info(const atr::FileSystem& disk) {
  std::FILE* out = std::tmpfile();
  auto printed = PrintInfo(disk, out);
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  // The error is passed on only after the temporary file is closed.
  TRY(printed);
  return text;
}

// Two scenarios: DDAY loads, RACE lacks its units file.
testing::MemoryDisk TwoScenarioDisk() {
  auto disk = MinimalDisk();
  // The name holds an escape character, which the report must print as the text \x1B.
  disk.Set("RACE.SCN", testing::ScnFile("RACE\x1B[2J", "RACE"));
  for (const char* extension : {".VAR", ".GEN", ".TER", ".DTA"}) {
    disk.Set(std::string("RACE") + extension, *disk.ReadFile(std::string("DDAY") + extension));
  }
  return disk;
}

TEST(DiskInfo, ReportsScenariosAndHowEachLoads) {
  auto text = Info(TwoScenarioDisk());
  ASSERT_TRUE(text) << text.error().message;
  // Day and month are stored from 0 and printed from 1, so the stored 5 and 5 read as day 6 month
  // 6.
  EXPECT_EQ(*text,
            "game 0\n"
            "scenario 0: \"LANDING\" prefix DDAY, starts 06:00 day 6 month 6 year 1944, weather 0, "
            "supply 1000/800, area x 2-40 y 3-50\n"
            "scenario 1: \"RACE\\x1B[2J\" prefix RACE, starts 06:00 day 6 month 6 year 1944, "
            "weather 0, supply 1000/800, area x 2-40 y 3-50\n"
            "scenario 0 DDAY: ok, 1 variants (\"SHORT\" 10 days), units 0/0, 0 cities\n"
            "scenario 1 RACE: error: cannot read units file RACE.UNI (file does not exist)\n");
}

TEST(DiskInfo, ADirectoryAndAnImageOfTheSameFilesReportTheSame) {
  auto disk = TwoScenarioDisk();
  testing::TempDir dir;
  for (const auto& [name, bytes] : disk.files) dir.write(name, bytes);
  auto image = atr::NewAtrFS(std::make_shared<atr::MemorySource>(disk.Image()));
  ASSERT_TRUE(image);
  auto fromImage = Info(**image);
  auto fromDirectory = Info(atr::HostDirectory(dir.path()));
  ASSERT_TRUE(fromImage && fromDirectory);
  EXPECT_EQ(*fromImage, *fromDirectory);
}

TEST(DiskInfo, FailsWhenTheDiskCannotBeLoaded) {
  auto disk = MinimalDisk();
  // A missing disk-wide file fails the whole report, whereas a missing scenario file becomes one
  // line in it.
  disk.Remove("HEXES.DTA");
  EXPECT_EQ(Info(disk).error().message,
            "error loading hexes, cannot read HEXES.DTA file (file does not exist)");
}

}  // namespace
}  // namespace halvorn::disk
