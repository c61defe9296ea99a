// Any unpacked .TER file: the cities and coefficients parse or give an error; the owners and
// victory points of parsed cities, written and read back, are the same.
#include <cstddef>
#include <cstdint>

#include "data/terrain.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace halvorn;
  auto terrain = data::ParseTerrain(std::span(data, size));
  if (!terrain) return 0;
  std::vector<uint8_t> written;
  if (!data::WriteOwnerAndVictoryPoints(terrain->Cities, written)) return 0;
  data::Cities restored = terrain->Cities;
  ByteReader reader(written);
  std::vector<uint8_t> rewritten;
  fuzz::CheckSame(data::ReadOwnerAndVictoryPoints(restored, reader).has_value() &&
                      data::WriteOwnerAndVictoryPoints(restored, rewritten).has_value() &&
                      rewritten == written,
                  "city owners and points");
  return 0;
}
