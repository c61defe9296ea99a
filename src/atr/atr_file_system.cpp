#include "atr/atr_file_system.h"

#include <algorithm>
#include <unordered_set>

#include "atr/dos2_layout.h"

namespace halvorn::atr {

namespace {

std::string TrimTrailingSpaces(std::span<const uint8_t> bytes) {
  std::string text(bytes.begin(), bytes.end());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

Result<std::unique_ptr<AtrFS>> NewAtrFS(std::shared_ptr<const ByteSource> input) {
  auto reader = TRY(AtrSectorReader::Open(std::move(input)));
  return std::make_unique<AtrFS>(std::move(reader));
}

Result<std::vector<AtrFileInfo>> AtrFS::getDirectory() const {
  std::vector<AtrFileInfo> files;
  for (int d = 0; d < kDirectorySectors; ++d) {
    auto sector = TRY(reader_.ReadSector(kFirstDirectorySector + d));
    // Entries fill the first 128 bytes of the sector, whatever its size.
    size_t entries = std::min<size_t>(kEntriesPerSector, sector.size() / kEntrySize);
    for (size_t e = 0; e < entries; ++e) {
      std::span<const uint8_t> entry(sector.data() + e * kEntrySize, kEntrySize);
      uint8_t flags = entry[0];
      if (flags == 0 || (flags & kFlagDeleted) || !(flags & kFlagInUse)) continue;
      files.push_back(AtrFileInfo{
          .name = TrimTrailingSpaces(entry.subspan(5, 8)) + "." +
                  TrimTrailingSpaces(entry.subspan(13, 3)),
          .index = d * kEntriesPerSector + static_cast<int>(e),
          .start = entry[3] | entry[4] << 8,
      });
    }
  }
  return files;
}

Result<std::vector<uint8_t>> AtrFS::readFile(const AtrFileInfo& file) const {
  // DOS 2 on 128-byte sectors keeps the byte count in bits 0-6 of the last byte and may mark
  // the last sector with bit 7. On larger sectors the whole byte is the count (up to 253) and
  // only a next-sector link of 0 ends the file.
  const bool wholeByteCount = reader_.SectorSize() > 128;
  std::vector<uint8_t> content;
  int64_t sector = file.start;
  // A chain visits each sector at most once; one that comes back to a sector already read
  // would never end. Stopping at the first return (rather than after as many sectors as the
  // header claims) also bounds the content by the image's real size.
  std::unordered_set<int64_t> visited;
  for (;;) {
    if (!visited.insert(sector).second) {
      return Errorf("Sector chain of {} loops back to sector {}", file.name, sector);
    }
    auto bytes = TRY(reader_.ReadSector(sector));
    size_t length = bytes.size();
    if (length < 3) return Errorf("Unsupported sector size: {}", length);
    uint8_t link = bytes[length - 3];
    uint8_t countByte = bytes[length - 1];
    int fileNumber = link >> 2;
    if (fileNumber != file.index) return Errorf("File# mismatch, {} != {}", fileNumber, file.index);
    size_t count = wholeByteCount ? countByte : countByte & 0x7F;
    if (count > length - 3) return Errorf("Invalid data length of sector: {}", count);
    content.insert(content.end(), bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(count));
    if (!wholeByteCount && (countByte & 0x80)) break;
    sector = (link & 3) << 8 | bytes[length - 2];
    if (sector == 0) break;
  }
  return content;
}

Result<std::vector<std::string>> AtrFS::List() const {
  auto files = TRY(getDirectory());
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.name);
  return names;
}

Result<std::vector<uint8_t>> AtrFS::ReadFile(std::string_view name) const {
  auto files = TRY(getDirectory());
  auto file = std::ranges::find(files, name, &AtrFileInfo::name);
  if (file == files.end()) return Errorf("{}", kFileDoesNotExist);
  return readFile(*file);
}

}  // namespace halvorn::atr
