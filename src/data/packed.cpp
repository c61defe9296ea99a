/*
 * Expands a run-length packed file in a single pass, using the size from the header as a minimum
 * length for the result.
 */
#include "data/packed.h"

#include "base/byte_reader.h"

namespace halvorn::data {

Result<std::vector<uint8_t>> UnpackFile(std::span<const uint8_t> data) {
  ByteReader reader(data);
  auto header = TRY(reader.Bytes(5));
  const uint8_t escape = header[0];
  const int a = header[1], b = header[2], c = header[3], d = header[4];
  // The header gives a first and a last position, low byte first, and both ends count: 0x2000 to
  // 0x20FF makes 256 bytes.
  const int expectedSize = d * 256 + c - b * 256 + a + 1;
  if (expectedSize < 0) return Errorf("invalid packed file size {}", expectedSize);

  std::vector<uint8_t> output;
  output.reserve(static_cast<size_t>(expectedSize));
  while (!reader.AtEnd()) {
    uint8_t byte = *reader.U8();
    if (byte != escape) {
      output.push_back(byte);
      continue;
    }
    auto run = TRY(reader.Bytes(2));
    const uint8_t value = run[0];
    // Codes 0 to 254 mean runs of 4 to 258 bytes; code 255 continues with 259 to 514.
    size_t count = run[1] + 4u;
    if (run[1] == 255) {
      auto extension = TRY(reader.U8());
      count = extension + 259u;
    }
    output.insert(output.end(), count, value);
  }
  if (output.size() < static_cast<size_t>(expectedSize))
    output.resize(static_cast<size_t>(expectedSize), 0);
  return output;
}

}  // namespace halvorn::data
