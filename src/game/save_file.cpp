#include "game/save_file.h"

#include "base/saturate.h"

namespace halvorn::game {

Result<void> WriteSaveFile(const SaveHeader& header, const sim::Options& options,
                           const GameState& game, std::vector<uint8_t>& out) {
  out.insert(out.end(), header.filePrefix.begin(), header.filePrefix.end());
  out.push_back(0);
  out.push_back(SaturatedU8(header.scenarioIndex));
  out.push_back(SaturatedU8(header.playerSide));
  options.Write(out);
  return game.Save(out);
}

Result<SaveHeader> ReadSaveHeader(ByteReader& reader) {
  SaveHeader header;
  for (;;) {
    auto byte = reader.U8();
    if (!byte) return std::unexpected(byte.error());
    if (*byte == 0) break;
    header.filePrefix += static_cast<char>(*byte);
  }
  auto index = reader.U8();
  if (!index) return std::unexpected(index.error());
  auto side = reader.U8();
  if (!side) return std::unexpected(side.error());
  if (*side > 1) return Errorf("saved player side {} is not 0 or 1", *side);
  header.scenarioIndex = *index;
  header.playerSide = *side;
  return header;
}

bool SaveBelongsTo(const SaveHeader& header, const std::vector<data::Scenario>& catalogue,
                   int64_t scenarioIndex) {
  for (size_t i = 0; i < catalogue.size(); ++i) {
    if (catalogue[i].FilePrefix == header.filePrefix) {
      return static_cast<int64_t>(i) == header.scenarioIndex &&
             header.scenarioIndex == scenarioIndex;
    }
  }
  return false;
}

}  // namespace halvorn::game
