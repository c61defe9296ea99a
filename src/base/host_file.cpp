#include "base/host_file.h"

#include <fstream>
#include <iterator>

namespace halvorn {

Result<std::vector<uint8_t>> ReadHostFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Errorf("cannot open {}", path.string());
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
  if (file.bad()) return Errorf("cannot read {}", path.string());
  return bytes;
}

Result<void> WriteHostFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) return Errorf("cannot write {}", temporary.string());
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) return Errorf("cannot write {} ({})", path.string(), error.message());
  return {};
}

}  // namespace halvorn
