/*
 * Checks the reading of ATR disk images from raw bytes up to whole files, on images held in
 * memory. RawImage lays out a disk by hand, NewAtrFS or AtrSectorReader opens it, and the tests
 * compare contents and exact error texts, so a reworded message fails here. The layers come in
 * order: header, sectors, directory, sector chains. The round trip near the end lets
 * Dos2ImageBuilder write the disk instead, so writer and reader check each other.
 */
#include "atr/atr_file_system.h"

#include <gtest/gtest.h>

#include <numeric>

#include "atr/dos2_image_builder.h"

namespace halvorn::atr {
namespace {

// A blank image: the 16-byte header and `sectors` sectors of `sectorSize` bytes (the first
// three always 128), all zero, with helpers to lay out directory entries and data sectors by
// hand.
struct RawImage {
  int sectorSize;
  std::vector<uint8_t> bytes;

  explicit RawImage(int bytesPerSector = 128, int sectors = 720) : sectorSize(bytesPerSector) {
    // The header counts paragraphs of 16 bytes and leaves itself out: 720 sectors of 128 bytes
    // give 384 + 717 * 128 = 92160 bytes, or 5760 paragraphs, stored as 0x80 and 0x16 in bytes 2
    // and 3.
    size_t body = 3 * 128 + static_cast<size_t>((sectors - 3) * sectorSize);
    bytes.assign(16 + body, 0);
    bytes[0] = 0x96;
    bytes[1] = 0x02;
    size_t paragraphs = body / 16;
    bytes[2] = paragraphs & 0xFF;
    bytes[3] = paragraphs >> 8 & 0xFF;
    bytes[4] = sectorSize & 0xFF;
    bytes[5] = sectorSize >> 8 & 0xFF;
    bytes[6] = paragraphs >> 16 & 0xFF;
  }

  // Sectors count from 1, and both branches would give 400 for sector 4. No bound is checked, so n
  // must lie on the image, and the pointer holds only while bytes is not resized.
  uint8_t* sector(int n) {
    return bytes.data() + (n <= 4 ? 16 + (n - 1) * 128 : 400 + (n - 4) * sectorSize);
  }

  // Each directory sector holds eight entries of 16 bytes in its first 128 bytes, whatever the
  // sector size: slot 63 is sector 368, byte 112. The array type makes a name that is not eight
  // characters and three of extension, padded with blanks, a compile error.
  void entry(int slot, uint8_t flags, const char (&name)[12], int start) {
    uint8_t* e = sector(361 + slot / 8) + slot % 8 * 16;
    e[0] = flags;
    e[3] = start & 0xFF;
    e[4] = start >> 8;
    std::copy_n(name, 11, e + 5);
  }

  // Fills a data sector with `count` bytes of value `fill` and its three link bytes.
  void data(int n, int fileNumber, int next, uint8_t countByte, uint8_t fill) {
    // The first link byte holds the file number in its upper six bits and the top two bits of the
    // link below them: file 0 linking to 300 gives 1, then 44. A link above 1023 would spill into
    // the file number.
    uint8_t* s = sector(n);
    std::fill_n(s, sectorSize - 3, fill);
    s[sectorSize - 3] = static_cast<uint8_t>(fileNumber << 2 | next >> 8);
    s[sectorSize - 2] = next & 0xFF;
    s[sectorSize - 1] = countByte;
  }

  std::unique_ptr<AtrFS> open() const {
    auto fs = NewAtrFS(std::make_shared<MemorySource>(bytes));
    EXPECT_TRUE(fs) << fs.error().message;
    return fs ? std::move(*fs) : nullptr;
  }
};

std::string OpenError(std::vector<uint8_t> bytes) {
  auto fs = NewAtrFS(std::make_shared<MemorySource>(std::move(bytes)));
  return fs ? "opened" : fs.error().message;
}

TEST(AtrHeader, BadHeadersAreRefusedWithTheirMessages) {
  std::vector<uint8_t> wrongMagic(16, 0);
  std::vector<uint8_t> zeroSectorSize = {0x96, 0x02, 0x80, 0x16, 0, 0, 0, 0,
                                         0,    0,    0,    0,    0, 0, 0, 0};
  EXPECT_EQ(OpenError({}), "Cannot read atr file header, EOF");
  EXPECT_EQ(OpenError(std::vector<uint8_t>(10, 0x96)),
            "Cannot read atr file header, unexpected EOF");
  EXPECT_EQ(OpenError(wrongMagic), "Input is not an atr file");
  EXPECT_EQ(OpenError(zeroSectorSize), "Invalid sector size in atr header: 0");
}

TEST(AtrSectorReader, SectorCountFollowsFromTheImageSize) {
  // Only the header, with a paragraph count of 0: (-384 / 128) + 3 = 0 sectors.
  std::vector<uint8_t> headerOnly = {0x96, 0x02, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  auto empty = AtrSectorReader::Open(std::make_shared<MemorySource>(headerOnly));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->SectorCount(), 0);
  EXPECT_EQ(empty->ReadSector(1).error().message, "Invalid sector number 1");

  RawImage image;
  EXPECT_EQ(image.bytes[2] | image.bytes[3] << 8, 5760);
  auto reader = AtrSectorReader::Open(std::make_shared<MemorySource>(image.bytes));
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->SectorCount(), 720);
  EXPECT_TRUE(reader->ReadSector(720));
  EXPECT_EQ(reader->ReadSector(721).error().message, "Invalid sector number 721");
  EXPECT_EQ(reader->ReadSector(0).error().message, "Invalid sector number 0");
}

TEST(AtrSectorReader, SectorFourStartsAtByte400AndBootSectorsStay128Bytes) {
  for (int size : {128, 256}) {
    RawImage image(size);
    // Sector 3 starts at 16 + 256 = 272 for both sizes. If boot sectors grew to 256 bytes, sector
    // 4 would start at 784 and miss this marker.
    image.bytes[400] = 0xA4;
    image.bytes[16 + 2 * 128] = 0xA3;
    auto reader = AtrSectorReader::Open(std::make_shared<MemorySource>(image.bytes));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->SectorCount(), 720);
    auto three = reader->ReadSector(3);
    auto four = reader->ReadSector(4);
    ASSERT_TRUE(three && four);
    EXPECT_EQ(three->size(), 128u);
    EXPECT_EQ(four->size(), static_cast<size_t>(size));
    EXPECT_EQ((*three)[0], 0xA3);
    EXPECT_EQ((*four)[0], 0xA4);
  }
}

TEST(AtrSectorReader, ImageCutShortFailsOnTheMissingSectors) {
  RawImage image;
  image.bytes.resize(image.bytes.size() - 200);  // sector 720 gone, 719 cut in half
  auto reader = AtrSectorReader::Open(std::make_shared<MemorySource>(image.bytes));
  ASSERT_TRUE(reader);
  // The header still claims 720 sectors, so both numbers pass the range check and the read itself
  // fails: sector 720 has no bytes left, sector 719 has 56 of its 128.
  EXPECT_EQ(reader->ReadSector(720).error().message, "EOF");
  EXPECT_EQ(reader->ReadSector(719).error().message, "unexpected EOF");
}

TEST(AtrDirectory, ListsLiveEntriesWithTheirSlotNumbers) {
  RawImage image;
  image.entry(0, 0x42, "LIVE    DAT", 4);
  image.entry(1, 0x80, "DELETED DAT", 5);  // deleted: skipped, but keeps its slot
  image.entry(2, 0x00, "NEVER   DAT", 6);  // never used: skipped, the scan goes on
  image.entry(3, 0x02, "NOTINUSEDAT", 7);  // bit 6 clear
  image.entry(4, 0x42, "FOO        ", 8);
  image.entry(63, 0x42, "LAST    X  ", 9);  // slot 63 lives in sector 368
  auto fs = image.open();
  auto files = fs->getDirectory();
  ASSERT_TRUE(files);
  // The index is the slot, not the position in this list, because data sectors carry the slot as
  // their file number. With list positions, files after a deleted entry would fail the file number
  // check.
  ASSERT_EQ(files->size(), 3u);
  EXPECT_EQ((*files)[0].name, "LIVE.DAT");
  EXPECT_EQ((*files)[0].index, 0);
  EXPECT_EQ((*files)[0].start, 4);
  EXPECT_EQ((*files)[1].name, "FOO.");
  EXPECT_EQ((*files)[1].index, 4);
  EXPECT_EQ((*files)[2].name, "LAST.X");
  EXPECT_EQ((*files)[2].index, 63);
}

TEST(AtrDirectory, NamesMatchExactlyAsFormed) {
  RawImage image;
  image.entry(0, 0x42, "FOO        ", 4);
  image.entry(1, 0x42, "FOO     BAR", 5);
  image.data(4, 0, 0, 1, 'x');
  image.data(5, 1, 0, 1, 'y');
  auto fs = image.open();
  // Blanks at the end of each part are dropped but the dot stays, even when there is no extension.
  EXPECT_EQ(fs->ReadFile("FOO."), std::vector<uint8_t>{'x'});
  EXPECT_EQ(fs->ReadFile("FOO").error().message, "file does not exist");
  EXPECT_EQ(fs->ReadFile("foo.bar").error().message, "file does not exist");
  EXPECT_EQ(fs->ReadFile("FOO.BAR"), std::vector<uint8_t>{'y'});
}

TEST(AtrFile, FollowsTheChainAndStopsAtTheLastSectorFlagOrLinkZero) {
  RawImage image;
  image.entry(0, 0x42, "CHAIN   DAT", 10);
  // Links may go forwards or back, and a short sector in the middle does not end the chain: 125 +
  // 2 + 3 = 130 bytes come back.
  image.data(10, 0, 300, 125, 'a');
  image.data(300, 0, 11, 2, 'b');
  image.data(11, 0, 0, 3, 'c');
  image.entry(1, 0x42, "FLAGGED DAT", 20);
  image.data(20, 1, 21, 0x80 | 4, 'd');  // last-sector flag ends it despite the link
  image.data(21, 1, 0, 7, 'e');
  auto fs = image.open();
  auto chain = fs->ReadFile("CHAIN.DAT");
  ASSERT_TRUE(chain);
  std::string expected = std::string(125, 'a') + "bbccc";
  EXPECT_EQ(*chain, std::vector<uint8_t>(expected.begin(), expected.end()));
  EXPECT_EQ(fs->ReadFile("FLAGGED.DAT"), std::vector<uint8_t>(4, 'd'));
}

TEST(AtrFile, BrokenChainsFailWithTheirMessages) {
  struct Case {
    const char* what;
    int sectorSize;
    std::function<void(RawImage&)> layout;
    const char* message;
  };
  // The file sits in slot 0, so its sectors must carry file number 0. A 128-byte sector has room
  // for 125 data bytes, which makes 126 the first count to be refused.
  const Case cases[] = {
      {"count above the data area", 128, [](RawImage& i) { i.data(4, 0, 0, 126, 0); },
       "Invalid data length of sector: 126"},
      {"another file's sector", 128, [](RawImage& i) { i.data(4, 5, 0, 1, 0); },
       "File# mismatch, 5 != 0"},
      {"link beyond the disk", 128, [](RawImage& i) { i.data(4, 0, 1000, 1, 0); },
       "Invalid sector number 1000"},
      {"loop", 128,
       [](RawImage& i) {
         i.data(4, 0, 5, 125, 0);
         i.data(5, 0, 4, 125, 0);
       },
       "Sector chain of F.DAT loops back to sector 4"},
      {"loop on an image whose header claims a disk of billions of sectors", 128,
       [](RawImage& i) {
         // This byte raises the size the header claims, so a walk stopped only by the sector count
         // would go round for a very long time. The loop has to be noticed from the sectors
         // themselves.
         i.bytes[7] = 0xFF;
         i.data(4, 0, 4, 125, 0);
       },
       "Sector chain of F.DAT loops back to sector 4"},
      {"double-density count above 253", 256, [](RawImage& i) { i.data(4, 0, 0, 254, 0); },
       "Invalid data length of sector: 254"},
  };
  for (const auto& c : cases) {
    RawImage image(c.sectorSize);
    image.entry(0, 0x42, "F       DAT", 4);
    c.layout(image);
    auto content = image.open()->ReadFile("F.DAT");
    ASSERT_FALSE(content) << c.what;
    EXPECT_EQ(content.error().message, c.message) << c.what;
  }
}

TEST(AtrFile, DoubleDensityCountsTheWholeLastByte) {
  RawImage image(256);
  image.entry(0, 0x42, "BIG     DAT", 4);
  // Under the single-density rule 0xFD would mean the last-sector flag and a count of 125, and
  // sector 5 would never be read.
  image.data(4, 0, 5, 253, 'a');  // 0xFD: bit 7 belongs to the count, not a flag
  image.data(5, 0, 0, 200, 'b');
  auto content = image.open()->ReadFile("BIG.DAT");
  ASSERT_TRUE(content) << content.error().message;
  std::vector<uint8_t> expected(253 + 200, 'b');
  std::fill_n(expected.begin(), 253, 'a');
  EXPECT_EQ(*content, expected);
}

std::vector<uint8_t> Pattern(size_t size, int seed) {
  std::vector<uint8_t> bytes(size);
  // Since 7 is odd, a value comes back only after 256 bytes, so neighbouring sectors of 125 or 253
  // data bytes start differently, and the seed shifts the pattern for each file. Swapped sectors
  // or files therefore show. Byte 3 with seed 2 is 21 + 26 = 47.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + seed * 13);
  return bytes;
}

TEST(AtrRoundTrip, FullDirectoryWithDeletedFilesReadsBackByteForByte) {
  for (int sectorSize : {128, 256}) {
    Dos2ImageBuilder builder(sectorSize);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (int i = 0; i < Dos2ImageBuilder::kSlots; ++i) {
      std::string name = fmt::format("FILE{}.D{}", i, i % 10);
      // sizes around the sector boundaries, and an empty file
      files.emplace_back(name, Pattern(static_cast<size_t>(i * 61 % 800), i));
      auto slot = builder.Add(name, files.back().second);
      ASSERT_TRUE(slot) << slot.error().message;
      EXPECT_EQ(*slot, i);
    }
    // This must come before the deletions, while all 64 slots are taken; afterwards the refusal
    // would depend on whether freed slots are used again.
    EXPECT_EQ(builder.Add("ONEMORE", {}).error().message, "directory full: cannot add ONEMORE");
    for (int slot : {3, 17, 40}) builder.Delete(slot);

    auto fs = NewAtrFS(std::make_shared<MemorySource>(builder.Image()));
    ASSERT_TRUE(fs);
    auto names = (*fs)->List();
    ASSERT_TRUE(names);
    EXPECT_EQ(names->size(), 61u);
    for (int i = 0; i < Dos2ImageBuilder::kSlots; ++i) {
      auto content = (*fs)->ReadFile(files[static_cast<size_t>(i)].first);
      if (i == 3 || i == 17 || i == 40) {
        EXPECT_FALSE(content);
      } else {
        ASSERT_TRUE(content) << sectorSize << " " << i << ": " << content.error().message;
        EXPECT_EQ(*content, files[static_cast<size_t>(i)].second);
      }
    }
  }
}

TEST(Dos2ImageBuilder, RefusesBadNamesAndAFullDisk) {
  Dos2ImageBuilder builder;
  for (const char* name : {"", "lower.dat", "TOOLONGNAME", "A.TOOL", "1ABC", "A/B"}) {
    EXPECT_FALSE(builder.Add(name, {})) << name;
  }
  // At 125 bytes a sector this content needs 800 sectors, so space runs out while the directory
  // still has free slots.
  auto big = builder.Add("BIG", std::vector<uint8_t>(800 * 125));
  EXPECT_EQ(big.error().message, "disk full: cannot add BIG");
}

}  // namespace
}  // namespace halvorn::atr
