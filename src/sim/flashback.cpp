/*
 * Turns the daily unit snapshots into bytes and back. A history nests the format of a single day:
 * a count of days, then each day with a count of its own, so both levels share the count helpers.
 * The readers fill a local list and move it into the caller's as their last step, and TRY passes a
 * failed read up before that.
 */
#include "sim/flashback.h"

namespace halvorn::sim {

namespace {

void WriteCount(uint64_t count, std::vector<uint8_t>& out) {
  for (int byte = 0; byte < 8; ++byte) out.push_back(static_cast<uint8_t>(count >> (8 * byte)));
}

// Goes from the last byte to the first, so the first ends up lowest, as WriteCount put it: 44, 1
// and six zeros give 300.
Result<uint64_t> ReadCount(ByteReader& reader) {
  auto bytes = TRY(reader.Bytes(8));
  uint64_t count = 0;
  for (int byte = 7; byte >= 0; --byte) count = count << 8 | bytes[static_cast<size_t>(byte)];
  return count;
}

}  // namespace

void WriteFlashbackUnits(const FlashbackUnits& units, std::vector<uint8_t>& out) {
  WriteCount(units.size(), out);
  for (const auto& unit : units) {
    out.push_back(static_cast<uint8_t>(unit.XY.X));
    out.push_back(static_cast<uint8_t>(unit.XY.Y));
    // Palette 2 and type 3 pack into 35, which the reader splits again; a Type above 15 would
    // spill into the palette's bits.
    out.push_back(static_cast<uint8_t>(unit.Type + 16 * unit.ColorPalette));
    out.push_back(0);
  }
}

void WriteFlashbackHistory(const FlashbackHistory& history, std::vector<uint8_t>& out) {
  WriteCount(history.size(), out);
  for (const auto& day : history) WriteFlashbackUnits(day, out);
}

Result<void> ReadFlashbackUnits(ByteReader& reader, FlashbackUnits& units) {
  auto count = TRY(ReadCount(reader));
  // Refusing the count here bounds the loop below to 128 units, or 512 bytes.
  if (count > kMaxFlashbackUnits) {
    return Errorf("flashback day of {} units, expected at most {}", count, kMaxFlashbackUnits);
  }
  FlashbackUnits read;
  for (uint64_t i = 0; i < count; ++i) {
    auto bytes = TRY(reader.Bytes(4));
    read.push_back(
        {.XY = {bytes[0], bytes[1]}, .ColorPalette = bytes[2] >> 4, .Type = bytes[2] & 15});
  }
  units = std::move(read);
  return {};
}

Result<void> ReadFlashbackHistory(ByteReader& reader, FlashbackHistory& history) {
  auto count = TRY(ReadCount(reader));
  // Days are added as they arrive, so a damaged count cannot ask for memory the data does
  // not back: it runs out of data first.
  FlashbackHistory read;
  for (uint64_t day = 0; day < count; ++day) {
    FlashbackUnits units;
    if (auto done = ReadFlashbackUnits(reader, units); !done) return done;
    read.push_back(std::move(units));
  }
  history = std::move(read);
  return {};
}

}  // namespace halvorn::sim
