/*
 * Cuts marked bytes into words and looks words up with a bounds check.
 */
#include "data/word_list.h"

namespace halvorn::data {

std::vector<std::string> SplitWords(std::span<const uint8_t> segment) {
  std::vector<std::string> words;
  std::string word;
  for (uint8_t byte : segment) {
    if (byte & 0x80) {
      // The bytes 0x41 0xC2 give the single word AB: 0xC2 without bit 7 is 0x42.
      word.push_back(static_cast<char>(byte & 0x7F));
      words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(static_cast<char>(byte));
    }
  }
  return words;
}

std::string_view WordAt(const std::vector<std::string>& words, int64_t index) {
  if (index < 0 || static_cast<uint64_t>(index) >= words.size()) return {};
  return words[static_cast<size_t>(index)];
}

}  // namespace halvorn::data
