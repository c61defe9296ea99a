/*
 * Builds the bytes of a save file and reads back its header. Writing fills one buffer per SavePart
 * and joins them in enum order, which is the file order. ReadSaveHeader leaves the reader at the
 * option bytes, and SaveBelongsTo compares the header with the catalogue.
 */
#include "game/save_file.h"

#include <algorithm>

#include "base/saturate.h"

namespace halvorn::game {

std::array<std::span<const uint8_t>, kSavePartCount> SaveFileParts::Views() const {
  std::array<std::span<const uint8_t>, kSavePartCount> views;
  // The views point into bytes, so they hold only while these parts live unchanged.
  std::ranges::copy(bytes, views.begin());
  return views;
}

std::vector<uint8_t> SaveFileParts::Joined() const {
  std::vector<uint8_t> file;
  for (const std::vector<uint8_t>& part : bytes) file.insert(file.end(), part.begin(), part.end());
  return file;
}

Result<SaveFileParts> MakeSaveFileParts(const SaveHeader& header, const sim::Options& options,
                                        const GameState& game) {
  SaveFileParts parts;
  const auto part = [&parts](SavePart which) -> std::vector<uint8_t>& {
    return parts.bytes[static_cast<size_t>(which)];
  };
  // The prefix must contain no zero byte, because ReadSaveHeader ends it at the first one.
  part(SavePart::Prefix).assign(header.filePrefix.begin(), header.filePrefix.end());
  part(SavePart::Zero).push_back(0);
  part(SavePart::Index).push_back(SaturatedU8(header.scenarioIndex));
  part(SavePart::Side).push_back(static_cast<uint8_t>(header.playerSide.Index()));
  options.Write(part(SavePart::Options));
  TRY(game.Save(part(SavePart::Game)));
  return parts;
}

Result<void> WriteSaveFile(const SaveHeader& header, const sim::Options& options,
                           const GameState& game, std::vector<uint8_t>& out) {
  // Nothing is appended to out until all parts are made, so a failed save leaves it as it was.
  auto parts = TRY(MakeSaveFileParts(header, options, game));
  const std::vector<uint8_t> file = parts.Joined();
  out.insert(out.end(), file.begin(), file.end());
  return {};
}

std::expected<SaveHeader, SaveHeaderError> ReadSaveHeader(ByteReader& reader) {
  const auto failed = [](SavePart part, Error error) {
    return std::unexpected(SaveHeaderError{part, std::move(error)});
  };
  SaveHeader header;
  for (;;) {
    auto byte = reader.U8();
    // Input that ends inside the prefix counts as a missing zero byte. A zero as the first byte
    // gives an empty prefix, which is accepted here.
    if (!byte) return failed(SavePart::Zero, byte.error());
    if (*byte == 0) break;
    header.filePrefix += static_cast<char>(*byte);
  }
  auto index = reader.U8();
  if (!index) return failed(SavePart::Index, index.error());
  auto sideByte = reader.U8();
  if (!sideByte) return failed(SavePart::Side, sideByte.error());
  auto side = data::Side::FromNumber(*sideByte);
  if (!side) return failed(SavePart::Side, Errorf("saved player {}", side.error()).error());
  header.scenarioIndex = *index;
  header.playerSide = *side;
  return header;
}

bool SaveBelongsTo(const SaveHeader& header, const std::vector<data::Scenario>& catalogue,
                   int64_t scenarioIndex) {
  for (size_t i = 0; i < catalogue.size(); ++i) {
    if (catalogue[i].FilePrefix == header.filePrefix) {
      // The first match decides. With prefixes A, B, B, a header naming B with index 2 is refused,
      // because the first B is at 1.
      return static_cast<int64_t>(i) == header.scenarioIndex &&
             header.scenarioIndex == scenarioIndex;
    }
  }
  return false;
}

}  // namespace halvorn::game
