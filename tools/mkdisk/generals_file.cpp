/*
 * Turns the generals source into one fixed-size block of 16-byte records, eight for each side. A
 * record's side and slot choose its place, so the source may list the generals in any order. Slots
 * that are not given stay zero and cause no failure.
 */
#include <array>

#include "data/side.h"
#include "mkdisk/encoders.h"

namespace halvorn::mkdisk {
namespace {

constexpr size_t kGeneralsPerSide = 8;
constexpr size_t kGeneralRecordSize = 16;
constexpr size_t kGeneralNameLength = 12;

}  // namespace

Result<Bytes> EncodeGenerals(const std::filesystem::path& path) {
  auto records = TRY(ReadRecords(path));
  Bytes gen(2 * kGeneralsPerSide * kGeneralRecordSize, 0);
  // Zero means the slot is still free, which works because source lines count from 1.
  std::array<int, 2 * kGeneralsPerSide> lines{};  // the line of each slot given
  for (const auto& record : records) {
    if (record.keyword != "general") return record.Fail("unknown keyword {}", record.keyword);
    TRY(record.Expect(0, {"side", "slot", "name", "attack", "defence", "movement", "data0",
                          "data1high", "data2high"}));
    const int64_t sideNumber = TRY(record.Named("side", 0, 1));
    const data::Side side = TRY(data::Side::FromNumber(sideNumber));
    auto slot = TRY(record.Named("slot", 0, kGeneralsPerSide - 1));
    // With a side index of 1, slot 3 is record 11, starting at byte 176.
    const size_t index = side.Index() * kGeneralsPerSide + static_cast<size_t>(slot);
    if (lines[index] != 0) {
      return record.Fail("general side={} slot={} given twice (first at line {})", side, slot,
                         lines[index]);
    }
    lines[index] = record.line;
    auto name = TRY(record.NamedText("name", kGeneralNameLength));
    // The three ratings must be given; the bytes whose role is open default to 0.
    auto attack = record.Named("attack", 0, 15);
    auto defence = record.Named("defence", 0, 15);
    auto movement = record.Named("movement", 0, 15);
    auto data0 = record.Named("data0", 0, 255, 0);
    auto data1High = record.Named("data1high", -8, 7, 0);
    auto data2High = record.Named("data2high", -8, 7, 0);
    // The results must be checked before they are dereferenced below; the first failure in this
    // order is the one reported.
    for (const auto* value : {&attack, &defence, &movement, &data0, &data1High, &data2High}) {
      TRY(*value);
    }
    auto at = gen.begin() + static_cast<ptrdiff_t>(index * kGeneralRecordSize);
    at[0] = static_cast<uint8_t>(*data0);
    // The mask keeps the low four bits of a signed value: attack 5 with data1high -2 gives 14 * 16
    // + 5 = 229.
    at[1] = static_cast<uint8_t>(*attack | (*data1High & 15) << 4);
    at[2] = static_cast<uint8_t>(*defence | (*data2High & 15) << 4);
    at[3] = static_cast<uint8_t>(*movement);
    // At most 12 characters fit behind the four leading bytes; a shorter name leaves zeros after
    // it.
    std::ranges::copy(name, at + 4);
  }
  return gen;
}

}  // namespace halvorn::mkdisk
