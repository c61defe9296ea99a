/*
 * Builds an Atari DOS 2 disk in memory and writes it out as an ATR image. The constructor marks
 * which sectors files may use; Add takes free ones, links them into a chain and enters the file in
 * the directory, and Delete gives them back. All of them work directly on the bytes of sectors_,
 * where the map and directory live too, so there is no second copy to keep in step. Image adds the
 * header and shortens the boot sectors.
 */
#include "atr/dos2_image_builder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "atr/dos2_layout.h"

namespace halvorn::atr {

namespace {

constexpr int kVtocSector = 360;
// The bit of sector n is in byte 10 + n / 8, highest bit first, and is set when the sector is
// free. Sector 361 is byte 55, mask 0x40.
constexpr int kBitmapOffset = 10;
constexpr uint8_t kFlagDos2 = 0x02;

bool IsSystemSector(int n) {
  return n <= 3 || (n >= kVtocSector && n < kFirstDirectorySector + kDirectorySectors);
}

// Splits "NAME.EXT" into the 11 space-padded bytes of a directory entry.
Result<std::array<uint8_t, 11>> DirectoryName(std::string_view name) {
  // Without a full stop the whole name is the base. A second one ends up in the extension, where
  // it is refused as an invalid character.
  auto dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  auto valid = [](std::string_view part, size_t max) {
    return part.size() <= max && std::ranges::all_of(part, [](char c) {
             return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
  };
  if (base.empty() || !(base[0] >= 'A' && base[0] <= 'Z') || !valid(base, 8) ||
      !valid(extension, 3)) {
    return Errorf("invalid DOS 2 file name: {}", name);
  }
  std::array<uint8_t, 11> padded;
  padded.fill(' ');
  std::ranges::copy(base, padded.begin());
  std::ranges::copy(extension, padded.begin() + 8);
  return padded;
}

}  // namespace

Dos2ImageBuilder::Dos2ImageBuilder(int sectorSize)
    : sectorSize_(sectorSize), sectors_(static_cast<size_t>(kSectors * sectorSize)) {
  auto vtoc = sector(kVtocSector);
  // DOS 2 keeps sectors 1 to 719 in its map; sector 720 is never used.
  int usable = kSectors - 1 - 3 - 1 - kDirectorySectors;
  vtoc[0] = 2;
  vtoc[1] = vtoc[3] = static_cast<uint8_t>(usable & 0xFF);
  vtoc[2] = vtoc[4] = static_cast<uint8_t>(usable >> 8);
  for (int n = 1; n < kSectors; ++n) setFree(n, !IsSystemSector(n));
}

// Sectors count from 1. The span points into sectors_, so writing to it changes the disk. Boot
// sectors take a full-size place here as well, which keeps the offset a plain product.
std::span<uint8_t> Dos2ImageBuilder::sector(int n) {
  return std::span(sectors_).subspan(static_cast<size_t>((n - 1) * sectorSize_),
                                     static_cast<size_t>(sectorSize_));
}

bool Dos2ImageBuilder::isFree(int n) const {
  const uint8_t* vtoc = &sectors_[static_cast<size_t>((kVtocSector - 1) * sectorSize_)];
  return vtoc[kBitmapOffset + n / 8] & (0x80 >> (n % 8));
}

void Dos2ImageBuilder::setFree(int n, bool free) {
  auto vtoc = sector(kVtocSector);
  uint8_t& bits = vtoc[static_cast<size_t>(kBitmapOffset + n / 8)];
  uint8_t mask = static_cast<uint8_t>(0x80 >> (n % 8));
  // The count may move only when the bit does, so repeating a call changes nothing.
  if (free == bool(bits & mask)) return;
  bits = free ? bits | mask : bits & ~mask;
  int count = (vtoc[3] | vtoc[4] << 8) + (free ? 1 : -1);
  vtoc[3] = static_cast<uint8_t>(count & 0xFF);
  vtoc[4] = static_cast<uint8_t>(count >> 8);
}

// Name, slot and space are all settled before the first write, so a failed Add leaves the disk as
// it was.
Result<int> Dos2ImageBuilder::Add(std::string_view name, std::span<const uint8_t> bytes) {
  auto padded = TRY(DirectoryName(name));
  int slot = 0;
  // Looks for a slot whose flags are 0; a deleted entry keeps a flag and is not reused. Slot 9 is
  // the second entry of the second directory sector.
  while (slot < kSlots && sector(kFirstDirectorySector + slot / 8)[slot % 8 * kEntrySize] != 0) {
    ++slot;
  }
  if (slot == kSlots) return Errorf("directory full: cannot add {}", name);

  // An empty file still has one data sector, holding no bytes.
  size_t sectorsNeeded = std::max<size_t>(
      1, (bytes.size() + static_cast<size_t>(dataBytesPerSector()) - 1) / dataBytesPerSector());
  std::vector<int> chain;
  // Takes the lowest free sectors, which need not be neighbours: a chain can pass from 359 to 369,
  // over the map and directory.
  for (int n = 1; n < kSectors && chain.size() < sectorsNeeded; ++n) {
    if (isFree(n)) chain.push_back(n);
  }
  if (chain.size() < sectorsNeeded) return Errorf("disk full: cannot add {}", name);

  for (size_t i = 0; i < chain.size(); ++i) {
    size_t begin = i * static_cast<size_t>(dataBytesPerSector());
    size_t count = std::min(bytes.size() - std::min(begin, bytes.size()),
                            static_cast<size_t>(dataBytesPerSector()));
    int next = i + 1 < chain.size() ? chain[i + 1] : 0;
    auto data = sector(chain[i]);
    std::copy_n(bytes.begin() + static_cast<ptrdiff_t>(begin), count, data.begin());
    // The slot sits above the two high bits of the next sector's number. Slot 5 with next sector
    // 369 (0x171) gives 0x15 here and 0x71 in the following byte; a next sector of 0 ends the
    // chain.
    data[static_cast<size_t>(sectorSize_ - 3)] = static_cast<uint8_t>(slot << 2 | next >> 8);
    data[static_cast<size_t>(sectorSize_ - 2)] = static_cast<uint8_t>(next & 0xFF);
    data[static_cast<size_t>(sectorSize_ - 1)] = static_cast<uint8_t>(count);
    setFree(chain[i], false);
  }

  auto entry = sector(kFirstDirectorySector + slot / 8).subspan(slot % 8 * kEntrySize, kEntrySize);
  entry[0] = kFlagInUse | kFlagDos2;
  entry[1] = static_cast<uint8_t>(chain.size() & 0xFF);
  entry[2] = static_cast<uint8_t>(chain.size() >> 8);
  entry[3] = static_cast<uint8_t>(chain[0] & 0xFF);
  entry[4] = static_cast<uint8_t>(chain[0] >> 8);
  std::ranges::copy(padded, entry.begin() + 5);
  return slot;
}

void Dos2ImageBuilder::Delete(int slot) {
  auto entry = sector(kFirstDirectorySector + slot / 8).subspan(slot % 8 * kEntrySize, kEntrySize);
  // A second Delete must stop here: the old chain's sectors may already belong to another file.
  if (!(entry[0] & kFlagInUse) || (entry[0] & kFlagDeleted)) return;
  entry[0] = kFlagDeleted;
  for (int n = entry[3] | entry[4] << 8; n != 0;) {
    auto data = sector(n);
    // Changes only the map, so the link read next is still intact.
    setFree(n, true);
    n = (data[static_cast<size_t>(sectorSize_ - 3)] & 3) << 8 |
        data[static_cast<size_t>(sectorSize_ - 2)];
  }
}

std::vector<uint8_t> Dos2ImageBuilder::Image() const {
  const size_t bootBytes = 3 * 128;
  const size_t bodySize = bootBytes + static_cast<size_t>((kSectors - 3) * sectorSize_);
  // The header gives the size in units of 16 bytes. With 128-byte sectors the body is 92160 bytes,
  // or 5760 units (0x1680), stored as 0x80 and 0x16.
  const size_t paragraphs = bodySize / 16;
  std::vector<uint8_t> image(16 + bodySize, 0);
  image[0] = 0x96;
  image[1] = 0x02;
  image[2] = static_cast<uint8_t>(paragraphs & 0xFF);
  image[3] = static_cast<uint8_t>(paragraphs >> 8 & 0xFF);
  image[4] = static_cast<uint8_t>(sectorSize_ & 0xFF);
  image[5] = static_cast<uint8_t>(sectorSize_ >> 8);
  image[6] = static_cast<uint8_t>(paragraphs >> 16 & 0xFF);
  image[7] = static_cast<uint8_t>(paragraphs >> 24 & 0xFF);
  auto out = image.begin() + 16;
  for (int n = 1; n <= kSectors; ++n) {
    auto begin = sectors_.begin() + (n - 1) * sectorSize_;
    // Only the first 128 bytes of sectors 1 to 3 go into the image, as AtrSectorReader expects.
    out = std::copy(begin, begin + (n <= 3 ? 128 : sectorSize_), out);
  }
  return image;
}

}  // namespace halvorn::atr
