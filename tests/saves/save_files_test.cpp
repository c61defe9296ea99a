/*
 * Tests which names may become paths: known prefixes for folders, and save names of capitals and
 * hyphens, up to eight characters long, for the files listed.
 */
#include "saves/save_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scoped_home.h"
#include "support/temp_dir.h"

namespace halvorn::saves {
namespace {

using testing::ScopedHome;

TEST(SaveFiles, OnlyKnownPrefixesAndSaveNamesMakePaths) {
  ScopedHome home;
  EXPECT_TRUE(SaveDir("/saves", "DDAY"));
  EXPECT_FALSE(SaveDir("/saves", "../../ETC"));
  EXPECT_FALSE(SaveDir("/saves", ""));
  for (const char* name : {"A", "ALPHA-B", "ABCDEFGH", "-"}) EXPECT_TRUE(IsSaveName(name)) << name;
  for (const char* name : {"", "ABCDEFGHI", "abc", "../X", "A.B", "ALPHA-2"}) {
    EXPECT_FALSE(IsSaveName(name)) << name;
  }
}

// The load list holds exactly the files a load opens: NAME.sav with a save name.
TEST(SaveFiles, TheListHoldsWhatALoadOpens) {
  testing::TempDir dir;
  for (const char* file : {"GOOD.sav", "A-B.sav", "lower.sav", "NINELETTR.sav", ".sav", "PLAIN",
                           "NOTE.txt", "GOOD.sav.tmp"}) {
    dir.write(file, std::vector<uint8_t>{1});
  }
  // A folder with a fitting name must stay out of the list too, as it cannot be opened as a save.
  std::filesystem::create_directory(dir.path() / "X.sav");
  // GOOD was written first, so the list is in order of name, not of creation.
  EXPECT_EQ(ListSaveFiles(dir.path()), (std::vector<std::string>{"A-B", "GOOD"}));
}

}  // namespace
}  // namespace halvorn::saves
