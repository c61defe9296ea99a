/*
 * Runs the disk commands on small DOS 2 images built in memory and checks what they print or
 * write. ImageWith turns names and texts into a file system, Captured collects a command's output
 * through a temporary file, and the extraction tests compare a real folder with the image it came
 * from.
 */
#include "disk_commands.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "atr/atr_file_system.h"
#include "atr/dos2_image_builder.h"
#include "atr/host_directory.h"
#include "support/temp_dir.h"

namespace halvorn::disk {
namespace {

using testing::TempDir;

std::unique_ptr<atr::AtrFS> ImageWith(
    const std::vector<std::pair<std::string, std::string>>& files) {
  atr::Dos2ImageBuilder builder;
  for (const auto& [name, text] : files) {
    EXPECT_TRUE(builder.Add(name, std::vector<uint8_t>(text.begin(), text.end())));
  }
  return std::move(*atr::NewAtrFS(std::make_shared<atr::MemorySource>(builder.Image())));
}

// The character is kept as an int until it is compared, so that a byte 0xFF is not taken for EOF.
std::string Captured(const std::function<Result<void>(std::FILE*)>& command) {
  std::FILE* out = std::tmpfile();
  EXPECT_TRUE(command(out));
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  return text;
}

TEST(DiskCommands, ListsInDirectoryOrderAndPrintsBytesUnchanged) {
  // The text holds a zero byte, hence the explicit length of 4.
  auto disk = ImageWith({{"ZULU.DAT", "z"}, {"ALPHA.DAT", std::string("a\x9B\0b", 4)}});
  EXPECT_EQ(Captured([&](std::FILE* out) { return ListFiles(*disk, out); }),
            "ZULU.DAT\nALPHA.DAT\n");
  EXPECT_EQ(Captured([&](std::FILE* out) { return PrintFile(*disk, "ALPHA.DAT", out); }),
            std::string("a\x9B\0b", 4));
  EXPECT_EQ(PrintFile(*disk, "NONE", stdout).error().message,
            "cannot read NONE (file does not exist)");
}

TEST(DiskCommands, ExtractGivesADirectoryWithTheSameFiles) {
  auto disk = ImageWith({{"ONE.SCN", "first"}, {"TWO", ""}});
  TempDir dir;
  auto target = dir.path() / "new" / "disk";
  ASSERT_TRUE(ExtractFiles(*disk, target));
  atr::HostDirectory extracted(target);
  EXPECT_EQ(extracted.List(), disk->ListSorted());
  EXPECT_EQ(extracted.ReadFile("ONE.SCN"), disk->ReadFile("ONE.SCN"));
  EXPECT_EQ(extracted.ReadFile("TWO."), std::vector<uint8_t>{});
}

TEST(DiskCommands, ExtractWritesNothingOutsideTheDirectory) {
  TempDir dir;
  // A hostile directory entry whose name holds a path: nothing is written at all.
  atr::Dos2ImageBuilder builder;
  ASSERT_TRUE(builder.Add("AAAAAAAA.AAA", std::vector<uint8_t>{'x'}));
  auto image = builder.Image();
  // Sector 361, the first of the directory, starts at 16 + 360 * 128 = 46096, past the 16-byte
  // image header. The name lies 5 bytes into its entry, after the flag, sector count and start
  // sector.
  size_t entry = 16 + 3 * 128 + (361 - 4) * 128;
  std::copy_n("../../EV", 8, image.begin() + static_cast<ptrdiff_t>(entry + 5));
  auto hostile = std::move(*atr::NewAtrFS(std::make_shared<atr::MemorySource>(image)));
  // Proves that the patch landed on the name before the refusal is tested.
  ASSERT_EQ(hostile->List(), (std::vector<std::string>{"../../EV.AAA"}));
  auto refused = ExtractFiles(*hostile, dir.path() / "out");
  EXPECT_EQ(refused.error().message, "refusing unsafe file name \"../../EV.AAA\"");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));

  // A symbolic link planted in the target directory is not followed.
  std::filesystem::create_directory(dir.path() / "target");
  // The link's target does not exist, so writing through the link would create it.
  std::filesystem::create_symlink(dir.path() / "victim", dir.path() / "target" / "ONE.SCN");
  auto disk = ImageWith({{"ONE.SCN", "first"}});
  EXPECT_FALSE(ExtractFiles(*disk, dir.path() / "target"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "victim"));
}

}  // namespace
}  // namespace halvorn::disk
