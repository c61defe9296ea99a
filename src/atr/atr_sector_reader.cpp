#include "atr/atr_sector_reader.h"

#include <array>

namespace halvorn::atr {

namespace {

constexpr int kBootSectorSize = 128;
constexpr int64_t kHeaderSize = 16;

}  // namespace

Result<AtrSectorReader> AtrSectorReader::Open(std::shared_ptr<const ByteSource> input) {
  std::array<uint8_t, kHeaderSize> header{};
  if (auto read = ReadFullAt(*input, 0, header); !read) {
    return Errorf("Cannot read atr file header, {}", read.error());
  }
  if (header[0] != 0x96 || header[1] != 0x02) return Errorf("Input is not an atr file");
  int sectorSize = header[4] | header[5] << 8;
  // A sector size of 0 gives no geometry at all; refuse it before dividing by it.
  if (sectorSize == 0) return Errorf("Invalid sector size in atr header: 0");
  int64_t paragraphs = int64_t{header[2]} | int64_t{header[3]} << 8 | int64_t{header[6]} << 16 |
                       int64_t{header[7]} << 24;
  // The three boot sectors take 384 bytes; the rest of the image holds full-size sectors.
  int64_t fullSectors = (paragraphs * 16 - 3 * kBootSectorSize) / sectorSize;
  return AtrSectorReader(std::move(input), sectorSize, fullSectors + 3);
}

Result<std::vector<uint8_t>> AtrSectorReader::ReadSector(int64_t sector) const {
  if (sector < 1 || sector > sectorCount_) return Errorf("Invalid sector number {}", sector);
  int64_t start = sector <= 4 ? kHeaderSize + (sector - 1) * kBootSectorSize
                              : kHeaderSize + 3 * kBootSectorSize + (sector - 4) * sectorSize_;
  std::vector<uint8_t> bytes(sector <= 3 ? kBootSectorSize : sectorSize_);
  TRY(ReadFullAt(*input_, static_cast<uint64_t>(start), bytes));
  return bytes;
}

}  // namespace halvorn::atr
