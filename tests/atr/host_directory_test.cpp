/*
 * Checks that a host folder can stand in for a disk and that OpenDisk picks the right kind of
 * source for a path. Each test builds its files in a temporary folder, then lists and reads them
 * through the same calls that serve a disk image.
 */
#include "atr/host_directory.h"

#include <gtest/gtest.h>

#include "atr/dos2_image_builder.h"
#include "atr/open_disk.h"
#include "support/temp_dir.h"

namespace halvorn::atr {
namespace {

using testing::TempDir;

const std::vector<uint8_t> kHello = {'h', 'e', 'l', 'l', 'o'};

TEST(HostDirectory, ListsRegularFilesSortedAndReadsThem) {
  TempDir dir;
  dir.write("ZETA.DAT", kHello);
  dir.write("ALPHA.SCN", {});
  std::filesystem::create_directory(dir.path() / "SUB");
  HostDirectory fs(dir.path());
  EXPECT_EQ(fs.List(), (std::vector<std::string>{"ALPHA.SCN", "ZETA.DAT"}));
  EXPECT_EQ(fs.ReadFile("ZETA.DAT"), kHello);
  EXPECT_EQ(fs.ReadFile("ALPHA.SCN"), std::vector<uint8_t>{});
  EXPECT_EQ(fs.ReadFile("MISSING").error().message, "file does not exist");
  EXPECT_TRUE(fs.OpenRoot());
  // Constructing on a missing folder does not fail; OpenRoot is where that shows.
  EXPECT_FALSE(HostDirectory(dir.path() / "GONE").OpenRoot());
}

TEST(HostDirectory, NamesWithAPathPartNeverLeaveTheDirectory) {
  TempDir outer;
  outer.write("SECRET", kHello);
  std::filesystem::create_directory(outer.path() / "disk");
  HostDirectory fs(outer.path() / "disk");
  // "../SECRET" names a file that does exist, so simply joining it to the folder would return its
  // content. The error is the same as for a missing file.
  for (const char* name : {"../SECRET", "..", ".", "", "/etc/passwd", "sub/../../SECRET"}) {
    EXPECT_EQ(fs.ReadFile(name).error().message, "file does not exist") << name;
  }
}

TEST(OpenDisk, ChoosesTheSourceByWhatThePathIs) {
  TempDir dir;
  Dos2ImageBuilder builder;
  ASSERT_TRUE(builder.Add("HELLO.TXT", kHello));
  auto image = dir.write("GAME.ATR", builder.Image());
  // At 64 bytes the file is longer than the 16-byte header, so it is refused for its content and
  // not for its length.
  auto notAtr = dir.write("NOTES.TXT", std::vector<uint8_t>(64, 0x41));

  auto atr = OpenDisk(image.string());
  ASSERT_TRUE(atr) << atr.error().message;
  EXPECT_EQ((*atr)->ReadFile("HELLO.TXT"), kHello);

  // A directory is read as a directory, even when it holds an image.
  auto directory = OpenDisk(dir.path().string());
  ASSERT_TRUE(directory);
  EXPECT_EQ((*directory)->List(), (std::vector<std::string>{"GAME.ATR", "NOTES.TXT"}));

  EXPECT_EQ(OpenDisk(notAtr.string()).error().message,
            "Cannot open atr image file " + notAtr.string() + " (Input is not an atr file)");
  auto missing = (dir.path() / "NONE").string();
  EXPECT_EQ(OpenDisk(missing).error().message,
            "Cannot open file or directory " + missing + " (No such file or directory)");
}

}  // namespace
}  // namespace halvorn::atr
