/*
 * Compresses a file by replacing runs of equal bytes, or stores it plain behind zero bytes, as the
 * game's rules decide. Packing first scans the whole content for a byte value that does not occur,
 * since that value marks the runs; then it writes the header and walks the data once.
 */
#include "mkdisk/packer.h"

#include <algorithm>
#include <array>

#include "data/game_rules.h"

namespace halvorn::mkdisk {
namespace {

constexpr size_t kMinRun = 4;
constexpr size_t kMaxShortRun = 258;  // count code 0-254: 4-258 copies
constexpr size_t kMaxRun = 514;       // count code 255 and an extension byte: 259-514 copies
constexpr size_t kMaxSize = 65536;

void AppendRun(std::vector<uint8_t>& out, uint8_t escape, uint8_t value, size_t count) {
  out.push_back(escape);
  out.push_back(value);
  if (count <= kMaxShortRun) {
    // A run of 10 is stored as count code 6.
    out.push_back(static_cast<uint8_t>(count - kMinRun));
  } else {
    out.push_back(255);
    // A run of 300 is stored as 255 and then 300 - 259 = 41.
    out.push_back(static_cast<uint8_t>(count - (kMaxShortRun + 1)));
  }
}

}  // namespace

Result<std::vector<uint8_t>> PackFile(std::span<const uint8_t> data) {
  if (data.size() > kMaxSize) {
    return Errorf("cannot pack {} bytes: a packed file holds at most {}", data.size(), kMaxSize);
  }
  std::array<bool, 256> used{};
  for (uint8_t byte : data) used[byte] = true;
  auto unused = std::ranges::find(used.rbegin(), used.rend(), false);
  if (unused == used.rend()) {
    return Errorf("cannot pack: every byte value occurs, so none is left as the escape byte");
  }
  // The search runs from the top, so this is the highest unused value; if 255 is free, the
  // distance is 256 and the escape is 255.
  const auto escape = static_cast<uint8_t>(used.rend() - unused - 1);

  // Expected size = D * 256 + C - B * 256 + A + 1 with A = B = 0, C and D the low and high
  // byte of the size less one; an empty file takes A = 255, B = 1 instead.
  std::vector<uint8_t> out = {escape, 255, 1, 0, 0};
  if (!data.empty()) {
    const size_t last = data.size() - 1;
    // For 300 bytes, last is 299, giving C = 43 and D = 1: 256 + 43 + 1 = 300.
    out = {escape, 0, 0, static_cast<uint8_t>(last & 0xFF), static_cast<uint8_t>(last >> 8)};
  }

  for (size_t i = 0; i < data.size();) {
    size_t run = 1;
    while (i + run < data.size() && run < kMaxRun && data[i + run] == data[i]) ++run;
    // Shorter runs stay literal, as a coded run takes at least three bytes. A run of 600 is split
    // into 514 and 86.
    if (run >= kMinRun) {
      AppendRun(out, escape, data[i], run);
    } else {
      out.insert(out.end(), data.begin() + static_cast<ptrdiff_t>(i),
                 data.begin() + static_cast<ptrdiff_t>(i + run));
    }
    i += run;
  }
  return out;
}

Result<std::vector<uint8_t>> StoreGameFile(std::span<const uint8_t> content, data::Game game,
                                           size_t skippedBytes) {
  if (data::GameRulesOf(game).packedFiles) return PackFile(content);
  std::vector<uint8_t> file(skippedBytes, 0);
  file.insert(file.end(), content.begin(), content.end());
  return file;
}

}  // namespace halvorn::mkdisk
