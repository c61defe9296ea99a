#pragma once

#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "base/temp_folder.h"

namespace halvorn::testing {

// A fresh directory under the system's temporary folder, removed with everything in it when
// the object goes, into which a test writes files.
class TempDir : public TempFolder {
 public:
  std::filesystem::path write(const std::string& name, std::span<const uint8_t> bytes) const {
    std::ofstream out(path() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path() / name;
  }
};

}  // namespace halvorn::testing
