#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "atr/atr_sector_reader.h"
#include "atr/byte_source.h"
#include "atr/file_system.h"

namespace halvorn::atr {

// One live entry of an Atari DOS 2 directory.
struct AtrFileInfo {
  std::string name;  // "NAME.EXT" with trailing spaces removed; the full stop is always there
  int index = 0;     // the directory slot (0-63), which every data sector of the file carries
  int start = 0;     // the first data sector
};

// A read-only file system over an ATR image written by Atari DOS 2: the directory lives in
// sectors 361 to 368, and each file is a chain of linked data sectors. Nothing is cached;
// every operation reads the directory again.
class AtrFS : public FileSystem {
 public:
  explicit AtrFS(AtrSectorReader reader) : reader_(std::move(reader)) {}

  Result<std::vector<std::string>> List() const override;
  Result<std::vector<uint8_t>> ReadFile(std::string_view name) const override;
  bool ListsInDirectoryOrder() const override { return true; }

  // The live directory entries in directory order.
  Result<std::vector<AtrFileInfo>> getDirectory() const;
  // The content of a file, following its chain of data sectors.
  Result<std::vector<uint8_t>> readFile(const AtrFileInfo& file) const;

 private:
  AtrSectorReader reader_;
};

// Reads the image's header and returns a file system over it.
Result<std::unique_ptr<AtrFS>> NewAtrFS(std::shared_ptr<const ByteSource> input);

}  // namespace halvorn::atr
