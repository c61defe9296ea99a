#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn::data {

// Splits a segment of a rules file's word lists into words. Each word ends with a byte whose
// bit 7 (the inverse-video bit) is set; that bit is cleared, every other byte is kept as it
// is. Bytes after the last marked byte belong to no word and are dropped.
std::vector<std::string> SplitWords(std::span<const uint8_t> segment);

// Entry `index` of a word list read from a disk, or empty text when the list has no such
// entry. Word lists have whatever length the disk gives them, so every lookup goes through
// here. The view refers into `words`.
std::string_view WordAt(const std::vector<std::string>& words, int64_t index);

}  // namespace halvorn::data
