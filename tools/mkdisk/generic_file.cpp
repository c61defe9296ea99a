/*
 * Packs the eight terrain values of the one overview record, two to a byte, into bytes 60-63 of a
 * file that is otherwise zero.
 */
#include "mkdisk/encoders.h"

namespace halvorn::mkdisk {
namespace {

constexpr size_t kGenericSize = 250;
constexpr size_t kOverviewBytes = 60;
constexpr size_t kTerrainTypes = 8;

}  // namespace

Result<Bytes> EncodeGeneric(const std::filesystem::path& path) {
  auto file = TRY(ReadSourceFile(path));
  auto records = TRY(ParseRecords(file));
  Bytes generic(kGenericSize, 0);
  const Record* overview = nullptr;
  for (const auto& record : records) {
    if (record.keyword != "overview") return record.Fail("unknown keyword {}", record.keyword);
    if (overview) return record.Fail("overview given twice (first at line {})", overview->line);
    overview = &record;
    auto values = TRY(record.Numbers(kTerrainTypes, 0, 15));
    // Terrain type t lives in byte 60 + t / 2, the high four bits for an even t.
    for (size_t t = 0; t < kTerrainTypes; ++t) {
      // Values 3 and 10 for types 0 and 1 give byte 60 = 0x3A; the OR relies on zeroed bytes and
      // on a single record.
      generic[kOverviewBytes + t / 2] |= static_cast<uint8_t>(values[t] << (t % 2 ? 0 : 4));
    }
  }
  if (!overview) return file.FailAtEnd("missing overview");
  return generic;
}

}  // namespace halvorn::mkdisk
