#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace halvorn::atr {

// Builds a 720-sector Atari DOS 2 disk as an ATR image: three boot sectors, the volume table
// of contents in sector 360, the directory in sectors 361 to 368 and files as chains of data
// sectors whose three link bytes carry the file's directory slot. Single density has 128-byte
// sectors; double density 256-byte sectors with the three boot sectors still 128 bytes.
class Dos2ImageBuilder {
 public:
  static constexpr int kSectors = 720;
  static constexpr int kSlots = 64;

  explicit Dos2ImageBuilder(int sectorSize = 128);

  // Adds a file under a DOS 2 name ("NAME.EXT": one to eight letters or digits starting with a
  // letter, an optional extension of up to three) and returns its directory slot.
  Result<int> Add(std::string_view name, std::span<const uint8_t> bytes);
  // Deletes the file in `slot` as DOS 2 does: the entry keeps its slot and name, marked
  // deleted, and its sectors become free.
  void Delete(int slot);

  // The whole image file, header included.
  std::vector<uint8_t> Image() const;

 private:
  int dataBytesPerSector() const { return sectorSize_ - 3; }
  std::span<uint8_t> sector(int n);
  bool isFree(int n) const;
  void setFree(int n, bool free);

  int sectorSize_;
  std::vector<uint8_t> sectors_;  // sectors 1 to 720, each sectorSize_ bytes (boot ones padded)
};

}  // namespace halvorn::atr
