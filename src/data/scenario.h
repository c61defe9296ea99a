#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atr/file_system.h"
#include "base/result.h"

namespace halvorn::data {

// One entry of the scenario catalogue, read from a .SCN file.
struct Scenario {
  std::string Name;
  // Names the scenario's other files: DDAY for DDAY.VAR, DDAY.TER and so on.
  std::string FilePrefix;
  int64_t StartMinute = 0;  // 0-59
  int64_t StartHour = 0;    // 0-23
  int64_t StartDay = 0;     // 0-29
  int64_t StartMonth = 0;   // 0-11
  int64_t StartYear = 0;
  int64_t StartWeather = 0;
  std::array<int64_t, 2> StartSupplyLevels = {};
  // The inclusive bounds, in map coordinates, of the area in which the scenario is played.
  int64_t MinX = 0;
  int64_t MaxX = 0;
  int64_t MinY = 0;
  int64_t MaxY = 0;

  bool operator==(const Scenario&) const = default;
};

// Parses a .SCN file: eleven segments split at the end-of-line byte 155, the last holding the
// 8 bytes of binary data (supply levels and playing area).
Result<Scenario> ParseScn(std::span<const uint8_t> data);

Result<Scenario> ReadScenario(const atr::FileSystem& fsys, std::string_view filename);

// The catalogue: every .SCN file of the disk. A disk image keeps its directory order; a host
// directory, whose order means nothing, is taken in the order of the known file prefixes
// (then any other .SCN files by name), so a scenario has the same number on every machine.
Result<std::vector<Scenario>> ReadScenarios(const atr::FileSystem& fsys);

}  // namespace halvorn::data
