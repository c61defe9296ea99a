#include "data/rules.h"

#include "data/bits.h"

namespace halvorn::data {
namespace {

// The rules bytes 96 ... 159: eight tables of 8 bytes, one after another.
constexpr std::array<Data::Numbers<8> Data::*, 8> kTerrainAndFormationTables = {
    &Data::TerrainMenAttack,    &Data::TerrainTankAttack,    &Data::TerrainMenDefence,
    &Data::TerrainTankDefence,  &Data::FormationMenAttack,   &Data::FormationTankAttack,
    &Data::FormationMenDefence, &Data::FormationTankDefence,
};

// The rules bytes 160 ... 175, one number each; byte 172 stores nothing.
constexpr std::array<int64_t Data::*, 16> kSingleNumbers = {
    &Data::MinSupplyType,
    &Data::HexSizeInMiles,
    &Data::Data162,
    &Data::Data163,
    &Data::MaxResupplyAmount,
    &Data::MaxSupplyTransportCost,
    &Data::AvgDailySupplyUse,
    &Data::Data167,
    &Data::MinutesPerTick,
    &Data::UnitUpdatesPerTimeIncrement,
    &Data::MenMultiplier,
    &Data::TanksMultiplier,
    nullptr,
    &Data::Data173,
    &Data::Data174,
    &Data::Data175,
};

// The rules bytes 232 ... 255 as pairs, side 0 then side 1; the pairs without a field store
// nothing.
constexpr std::array<Data::Numbers<2> Data::*, 12> kSidePairs = {
    &Data::ResupplyRate,
    &Data::MenReplacementRate,
    &Data::TankReplacementRate,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &Data::SideColor,
    nullptr,
    &Data::Data252,
    nullptr,
};

}  // namespace

void Data::UpdateData(int64_t offset, uint8_t v) {
  if (offset < 0 || offset >= kRulesByteCount) return;
  const size_t o = static_cast<size_t>(offset);
  if (o < 16) {
    Data0Low[o] = SignedNibble(v);
    Data0High[o] = SignedNibble(v >> 4);
  } else if (o < 32) {
    Data16Low[o - 16] = v & 15;
    Data16High[o - 16] = v >> 4;
  } else if (o < 48) {
    const size_t i = o - 32;
    Data32[i] = v;
    Data32_8[i] = Bit(v, 3);
    Data32_32[i] = Bit(v, 5);
    Data32_64[i] = Bit(v, 6);
    Data32_128[i] = Bit(v, 7);
    AttackRange[i] = v & 31;
  } else if (o < 64) {
    UnitScores[o - 48] = v;
  } else if (o < 80) {
    RecoveryRate[o - 64] = v;
  } else if (o < 96) {
    const size_t i = o - 80;
    UnitMask[i] = v;
    UnitMask0[i] = Bit(v, 0);
    UnitMask1[i] = Bit(v, 1);
    UnitMask2[i] = Bit(v, 2);
    UnitUsesSupplies[i] = !Bit(v, 3);
    UnitMask4[i] = Bit(v, 4);
    UnitMask5[i] = Bit(v, 5);
    UnitCanMove[i] = !Bit(v, 6);
    UnitMask7[i] = Bit(v, 7);
  } else if (o < 160) {
    (this->*kTerrainAndFormationTables[(o - 96) / 8])[(o - 96) % 8] = v;
  } else if (o < 176) {
    if (auto field = kSingleNumbers[o - 160]) this->*field = v;
  } else if (o < 190) {
    Data176[(o - 176) / 4][(o - 176) % 4] = v;
  } else if (o < 192) {
    // Data176[3][2] and [3][3] are never read from the rules.
  } else if (o < 200) {
    Data192[o - 192] = v;
  } else if (o < 216) {
    Data200Low[o - 200] = v & 7;
    UnitResupplyPerType[o - 200] = (v >> 4) * 8;
  } else if (o < 232) {
    FormationChangeSpeed[(o - 216) / 8][(o - 216) % 8] = v;
  } else if (o < 255) {
    auto pair = kSidePairs[(o - 232) / 2];
    // Side colours are hues: only their low four bits count.
    if (pair) (this->*pair)[(o - 232) % 2] = pair == &Data::SideColor ? v & 15 : v;
  } else {
    MoveSpeedPerTerrainTypeAndUnit[(o - 255) / 16][(o - 255) % 16] = v;
  }
}

void Data::WriteFirst255Bytes(std::vector<uint8_t>& out) const {
  std::array<uint8_t, kRulesImageSize> image{};
  auto put = [&image](size_t offset, int64_t value) {
    image[offset] = static_cast<uint8_t>(value);
  };
  auto highAndLow = [](int64_t high, int64_t low) {
    return static_cast<int64_t>(static_cast<uint64_t>(high) * 16 + static_cast<uint64_t>(low & 15));
  };
  for (size_t i = 0; i < 16; ++i) {
    put(i, highAndLow(Data0High[i], Data0Low[i]));
    put(16 + i, highAndLow(Data16High[i], Data16Low[i]));
    put(32 + i, Data32[i]);
    put(48 + i, UnitScores[i]);
    put(64 + i, RecoveryRate[i]);
    put(80 + i, UnitMask[i]);
    put(200 + i, static_cast<int64_t>(static_cast<uint64_t>(UnitResupplyPerType[i]) * 2 +
                                      static_cast<uint64_t>(Data200Low[i])));
  }
  for (size_t t = 0; t < kTerrainAndFormationTables.size(); ++t)
    for (size_t i = 0; i < 8; ++i) put(96 + 8 * t + i, (this->*kTerrainAndFormationTables[t])[i]);
  for (size_t i = 0; i < kSingleNumbers.size(); ++i)
    if (auto field = kSingleNumbers[i]) put(160 + i, this->*field);
  for (size_t i = 0; i < 16; ++i) put(176 + i, Data176[i / 4][i % 4]);
  for (size_t i = 0; i < 8; ++i) put(192 + i, Data192[i]);
  for (size_t i = 0; i < 16; ++i) put(216 + i, FormationChangeSpeed[i / 8][i % 8]);
  for (size_t p = 0; p < kSidePairs.size(); ++p)
    if (auto pair = kSidePairs[p])
      for (size_t side = 0; side < 2; ++side) put(232 + 2 * p + side, (this->*pair)[side]);
  out.insert(out.end(), image.begin(), image.end());
}

Result<void> Data::ReadFirst255Bytes(ByteReader& reader) {
  auto image = reader.Bytes(kRulesImageSize);
  if (!image) return std::unexpected(image.error());
  ApplyFirst255Bytes(image->first<kRulesImageSize>());
  return {};
}

void Data::ApplyFirst255Bytes(std::span<const uint8_t, kRulesImageSize> image) {
  for (size_t i = 0; i < kRulesImageSize; ++i) UpdateData(static_cast<int64_t>(i), image[i]);
}

}  // namespace halvorn::data
