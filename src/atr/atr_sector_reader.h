#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "atr/byte_source.h"
#include "base/result.h"

namespace halvorn::atr {

// Addresses the sectors of an ATR image. Sectors are numbered from 1; sectors 1 to 3 are
// always 128 bytes long, every later one has the header's sector size.
class AtrSectorReader {
 public:
  // Reads and checks the 16-byte header at the start of the image.
  static Result<AtrSectorReader> Open(std::shared_ptr<const ByteSource> input);

  Result<std::vector<uint8_t>> ReadSector(int64_t sector) const;

  int SectorSize() const { return sectorSize_; }
  // The highest valid sector number.
  int64_t SectorCount() const { return sectorCount_; }

 private:
  AtrSectorReader(std::shared_ptr<const ByteSource> input, int sectorSize, int64_t sectorCount)
      : input_(std::move(input)), sectorSize_(sectorSize), sectorCount_(sectorCount) {}

  std::shared_ptr<const ByteSource> input_;
  int sectorSize_;
  int64_t sectorCount_;
};

}  // namespace halvorn::atr
