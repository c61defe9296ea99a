#include "base/host_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/temp_dir.h"

namespace halvorn {
namespace {

// A file replaced by three parts, with each write failing in turn: the earlier file stays as
// it was and no temporary file is left behind; with no failure the parts replace it.
TEST(ReplaceHostFile, AFailedWriteLeavesTheEarlierFileIntact) {
  testing::TempDir dir;
  const std::vector<uint8_t> earlier = {9, 9, 9, 9};
  const std::filesystem::path path = dir.write("GAME.sav", earlier);
  const std::vector<uint8_t> a = {1, 2}, b = {3}, c = {4, 5, 6};
  const std::span<const uint8_t> parts[] = {a, b, c};
  for (size_t failing = 0; failing < 3; ++failing) {
    size_t calls = 0;
    auto replaced = ReplaceHostFile(path, parts, [&](int fd, std::span<const uint8_t> bytes) {
      // The failing write gets half its bytes out first, as a full disk would.
      if (calls++ == failing) {
        WriteAll(fd, bytes.first(bytes.size() / 2));
        return false;
      }
      return WriteAll(fd, bytes);
    });
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.error().stage, ReplaceFailure::Stage::Write);
    EXPECT_EQ(replaced.error().part, failing);
    EXPECT_EQ(ReadHostFile(path), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
  ASSERT_TRUE(ReplaceHostFile(path, parts));
  EXPECT_EQ(ReadHostFile(path), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A second writer replaces the file while the first is in the middle of its parts: the file is
// always one writer's whole bytes (the last to finish, or the earlier file), and no temporary
// file is left behind, whether the first writer then finishes or fails.
TEST(ReplaceHostFile, TwoWritersAtOnceNeverMixTheirBytes) {
  const std::vector<uint8_t> earlier = {9, 9, 9, 9};
  const std::vector<uint8_t> a = {1, 2}, b = {3}, c = {4, 5, 6}, other = {7, 7};
  const std::span<const uint8_t> parts[] = {a, b, c};
  const std::span<const uint8_t> otherParts[] = {other};
  for (bool firstFails : {false, true}) {
    SCOPED_TRACE(firstFails);
    testing::TempDir dir;
    const std::filesystem::path path = dir.write("GAME.sav", earlier);
    size_t calls = 0;
    std::expected<void, ReplaceFailure> second;
    auto first = ReplaceHostFile(path, parts, [&](int fd, std::span<const uint8_t> bytes) {
      if (calls++ == 1) {
        second = ReplaceHostFile(path, otherParts);
        EXPECT_EQ(ReadHostFile(path), other);
        if (firstFails) return false;
      }
      return WriteAll(fd, bytes);
    });
    EXPECT_TRUE(second);
    EXPECT_EQ(first.has_value(), !firstFails);
    const std::vector<uint8_t> whole = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(ReadHostFile(path), firstFails ? other : whole);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

// New folders are the user's alone; folders that exist (made earlier, or by another program
// between a look and the making) are taken as they are; a file in the way is an error.
TEST(CreatePrivateFolders, MakesWhatIsMissingAndTakesWhatExists) {
  testing::TempDir dir;
  const auto saves = dir.path() / "home" / "saves" / "DDAY";
  ASSERT_TRUE(CreatePrivateFolders(saves));
  EXPECT_TRUE(std::filesystem::is_directory(saves));
  EXPECT_EQ(std::filesystem::status(dir.path() / "home").permissions(),
            std::filesystem::perms::owner_all);
  ASSERT_TRUE(CreatePrivateFolders(saves));
  dir.write("file", std::vector<uint8_t>{1});
  auto blocked = CreatePrivateFolders(dir.path() / "file" / "DDAY");
  ASSERT_FALSE(blocked);
  EXPECT_NE(blocked.error().message.find("cannot create folder"), std::string::npos);
}

TEST(ReplaceHostFile, AFolderThatIsMissingFailsToOpen) {
  testing::TempDir dir;
  const std::vector<uint8_t> bytes = {1};
  const std::span<const uint8_t> parts[] = {bytes};
  auto replaced = ReplaceHostFile(dir.path() / "missing" / "GAME.sav", parts);
  ASSERT_FALSE(replaced);
  EXPECT_EQ(replaced.error().stage, ReplaceFailure::Stage::Open);
}

}  // namespace
}  // namespace halvorn
