#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "atr/dos2_image_builder.h"
#include "atr/file_system.h"

namespace halvorn::testing {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// A disk held in memory: file names to contents, listed in the order they were added (as a
// disk image keeps its directory order).
class MemoryDisk : public atr::FileSystem {
 public:
  std::vector<std::pair<std::string, Bytes>> files;

  void Set(const std::string& name, Bytes bytes) {
    for (auto& file : files) {
      if (file.first == name) {
        file.second = std::move(bytes);
        return;
      }
    }
    files.emplace_back(name, std::move(bytes));
  }
  void Remove(const std::string& name) {
    std::erase_if(files, [&](const auto& file) { return file.first == name; });
  }

  Result<std::vector<std::string>> List() const override {
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.first);
    return names;
  }
  Result<Bytes> ReadFile(std::string_view name) const override {
    for (const auto& file : files) {
      if (file.first == name) return file.second;
    }
    return Errorf("{}", kFileDoesNotExist);
  }
  bool ListsInDirectoryOrder() const override { return true; }

  // The same files as a single-density DOS 2 image.
  Bytes Image() const {
    atr::Dos2ImageBuilder builder;
    for (const auto& [name, bytes] : files) (void)builder.Add(name, bytes);
    return builder.Image();
  }
};

// A .SCN file: name, prefix, start 06:00 on day 5 of month 5 (0-based) 1944, weather 0,
// supply levels 1000 and 800, playing area x 2-40, y 3-50.
inline Bytes ScnFile(const std::string& name, const std::string& prefix) {
  Bytes scn = ToBytes(name + "\x9B" + "D:" + prefix + "\x9B" + "0\x9B" + "6\x9B" + "5\x9B" +
                      "5\x9B" + "1944\x9B\x9B\x9B" + "0\x9B");
  for (uint8_t b : {0xE8, 0x03, 0x20, 0x03, 2, 40, 3, 50}) scn.push_back(b);
  return scn;
}

// The smallest disk of game 0 that loads and plays: one scenario, blank bitmaps and map, one
// unit type name, a tick of 30 minutes, no cities, one variant.
inline MemoryDisk MinimalDisk() {
  MemoryDisk disk;
  disk.Set("DDAY.SCN", ScnFile("LANDING", "DDAY"));
  disk.Set("MERIDOXI.FNT", Bytes(1024, 0));
  disk.Set("MERIDOXS.FNT", Bytes(1024, 0));
  disk.Set("FLAG.FNT", Bytes(1024, 0));
  disk.Set("WAR.PIC", Bytes(384, 0));
  disk.Set("MERIDOX.MAP", Bytes(2 + 4064, 2));
  disk.Set("GENERIC.DTA", Bytes(250, 0));
  disk.Set("HEXES.DTA", Bytes(256, 0));
  // Ten days, one critical location each, Data3 0, cities held 20 and 30.
  disk.Set("DDAY.VAR", Bytes{'S', 'H', 'O', 'R', 'T', 0x9B, 10, 1, 1, 0, 2, 3});
  disk.Set("DDAY.GEN", Bytes(256, 0));
  disk.Set("DDAY.TER", Bytes(1024, 0));
  // Rules: string offsets 32, 33, 33, ... give one unit type name, "I" (bit 7 marks its end).
  Bytes rules(545, 0);
  for (size_t k = 0; k < 16; ++k) rules[512 + 2 * k] = k == 0 ? 32 : 33;
  rules[544] = 'I' | 0x80;
  rules[168] = 30;  // minutes per tick
  disk.Set("DDAY.DTA", rules);
  disk.Set("DDAY.UNI", Bytes(2 + 2048, 0));
  return disk;
}

}  // namespace halvorn::testing
