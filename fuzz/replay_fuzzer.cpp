// Any bytes, read as a replay: the decoding succeeds or gives an error; a decoded replay,
// encoded again, gives back the bytes it was read from up to the end of its last whole record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_check.h"
#include "replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace halvorn;
  const std::span<const uint8_t> bytes(data, size);
  auto decoded = replay::DecodeReplay(bytes);
  if (!decoded) return 0;
  std::vector<uint8_t> encoded = replay::EncodeHeader(decoded->header);
  for (const auto& record : decoded->records) replay::AppendRecord(encoded, record);
  fuzz::CheckSame(
      encoded.size() <= size && std::ranges::equal(encoded, bytes.first(encoded.size())), "replay");
  return 0;
}
