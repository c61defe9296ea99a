/*
 * Names the option values, stores the options as six bytes and derives the per-side flags from
 * them. Write and Read depend on the same field order, as do Serialize and Deserialize on the same
 * flag order, so either pair has to change together. newCommanderFlags works from the options
 * once; SwitchSides then changes the flags alone and leaves the options as they were.
 */
#include "sim/options.h"

#include "base/saturate.h"

#include <algorithm>

#include <fmt/format.h>

namespace halvorn::sim {

namespace {

// Takes the name at value - first: speed 2 with first 1 gives MEDIUM. A value without a name still
// gives a readable text, such as Speed(5), instead of reading past the list.
std::string Named(int64_t value, std::initializer_list<const char*> names, int64_t first,
                  const char* type) {
  int64_t index = value - first;
  if (index >= 0 && index < static_cast<int64_t>(names.size())) {
    return *(names.begin() + index);
  }
  return fmt::format("{}({})", type, value);
}

}  // namespace

std::string Commander::String() const {
  return Named(value, {"PLAYER", "COMPUTER"}, 0, "Commander");
}
std::string Intelligence::String() const {
  return Named(value, {"FULL", "LIMITED"}, 0, "Intelligence");
}
std::string UnitDisplay::String() const {
  return Named(value, {"SYMBOLS", "ICONS"}, 0, "UnitDisplay");
}
std::string Speed::String() const {
  return Named(value, {"FAST", "MEDIUM", "SLOW"}, 1, "Speed");
}

Options DefaultOptions() {
  return Options{};
}

void Options::Write(std::vector<uint8_t>& out) const {
  for (int64_t value : {AlliedCommander.value, GermanCommander.value, Intelligence.value,
                        UnitDisplay.value, GameBalance, Speed.value}) {
    out.push_back(SaturatedU8(value));
  }
}

Result<void> Options::Read(ByteReader& reader) {
  auto bytes = TRY(reader.Bytes(6));
  const auto& b = bytes;
  // Each value indexes a table somewhere (the balance the result's texts, the speed the waits).
  if (b[0] > 1 || b[1] > 1 || b[2] > 1 || b[3] > 1 || b[4] > 4 || b[5] < 1 || b[5] > 3) {
    return Errorf("options {} {} {} {} {} {} are not valid", b[0], b[1], b[2], b[3], b[4], b[5]);
  }
  AlliedCommander = {bytes[0]};
  GermanCommander = {bytes[1]};
  Intelligence = {bytes[2]};
  UnitDisplay = {bytes[3]};
  GameBalance = bytes[4];
  Speed = {bytes[5]};
  return {};
}

CommanderFlags newCommanderFlags(const Options& options) {
  CommanderFlags flags;
  const bool side0Player = options.AlliedCommander == Commander::Player;
  const bool side1Player = options.GermanCommander == Commander::Player;
  flags.PlayerControlled = {side0Player, side1Player};
  if (options.Intelligence == Intelligence::Full) {
    flags.PlayerCanSeeUnits = {true, true};
    flags.PlayerHasIntelligence = {true, true};
  } else {
    // With limited intelligence one human sees only their own side. Two humans start with side 0's
    // view, {true, false}, while two computers leave both sides visible to whoever watches.
    const bool bothComputer = !side0Player && !side1Player;
    flags.PlayerCanSeeUnits = {side0Player || bothComputer, !side0Player};
    flags.PlayerHasIntelligence = {false, false};
  }
  return flags;
}

// All three pairs swap together, so two calls restore the start. With two humans and limited
// intelligence, the view {true, false} becomes {false, true}.
void CommanderFlags::SwitchSides() {
  std::swap(PlayerControlled[0], PlayerControlled[1]);
  std::swap(PlayerCanSeeUnits[0], PlayerCanSeeUnits[1]);
  std::swap(PlayerHasIntelligence[0], PlayerHasIntelligence[1]);
}

// A human on side 0 against the computer with limited intelligence has only flags 0 and 2 true, so
// bits 1, 3, 4 and 5 are set: 2 + 8 + 16 + 32 = 58.
uint8_t CommanderFlags::Serialize() const {
  const bool flags[6] = {PlayerControlled[0],  PlayerControlled[1],      PlayerCanSeeUnits[0],
                         PlayerCanSeeUnits[1], PlayerHasIntelligence[0], PlayerHasIntelligence[1]};
  uint8_t value = 0;
  for (int bit = 0; bit < 6; ++bit) {
    if (!flags[bit]) value |= static_cast<uint8_t>(1 << bit);
  }
  return value;
}

void CommanderFlags::Deserialize(uint8_t value) {
  bool* flags[6] = {&PlayerControlled[0],  &PlayerControlled[1],      &PlayerCanSeeUnits[0],
                    &PlayerCanSeeUnits[1], &PlayerHasIntelligence[0], &PlayerHasIntelligence[1]};
  // Bits 6 and 7 are ignored, and a byte of 0 turns all six flags on.
  for (int bit = 0; bit < 6; ++bit) *flags[bit] = !(value & (1 << bit));
}

}  // namespace halvorn::sim
