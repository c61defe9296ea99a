/*
 * Sends single patch bytes and the save's image through the layout's shared decoder and encoder,
 * so a field has the same coding wherever its byte comes from.
 */
#include "data/rules.h"

#include "data/rules_layout.h"
#include "data/word_list.h"

namespace halvorn::data {

void Data::UpdateData(int64_t offset, uint8_t v) {
  // Without this bound, offsets from 384 on would reach the weather and palette tables, which
  // DecodeRulesByte also decodes, and a negative one would become huge in the cast.
  if (offset < 0 || offset >= kRulesByteCount) return;
  DecodeRulesByte(static_cast<size_t>(offset), v, *this);
}

std::string_view Data::SideName(Side side) const {
  return WordAt(Sides, static_cast<int64_t>(side.Index()));
}

void Data::WriteFirst255Bytes(std::vector<uint8_t>& out) const {
  std::array<uint8_t, kRulesImageSize> image{};
  EncodeRulesBytes(*this, image);
  out.insert(out.end(), image.begin(), image.end());
}

Result<void> Data::ReadFirst255Bytes(ByteReader& reader) {
  auto image = TRY(reader.Bytes(kRulesImageSize));
  ApplyFirst255Bytes(image.first<kRulesImageSize>());
  return {};
}

void Data::ApplyFirst255Bytes(std::span<const uint8_t, kRulesImageSize> image) {
  for (size_t i = 0; i < kRulesImageSize; ++i) UpdateData(static_cast<int64_t>(i), image[i]);
}

}  // namespace halvorn::data
