// mkdisk: builds Atari DOS 2 disk images.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "atr/dos2_image_builder.h"

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  mkdisk pack [-double] IMAGE NAME=FILE...\n"
    "      writes a 720-sector DOS 2 image holding each host FILE under the disk name NAME\n"
    "      (single density, or double density with -double)\n";

halvorn::Result<std::vector<uint8_t>> ReadHostFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return halvorn::Errorf("cannot open {}", path);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
  if (file.bad()) return halvorn::Errorf("cannot read {}", path);
  return bytes;
}

halvorn::Result<void> Pack(int sectorSize, const std::string& image,
                           const std::vector<std::string>& files) {
  halvorn::atr::Dos2ImageBuilder builder(sectorSize);
  for (const auto& file : files) {
    auto equals = file.find('=');
    if (equals == std::string::npos) return halvorn::Errorf("expected NAME=FILE, got {}", file);
    auto bytes = ReadHostFile(file.substr(equals + 1));
    if (!bytes) return std::unexpected(bytes.error());
    if (auto added = builder.Add(file.substr(0, equals), *bytes); !added) {
      return std::unexpected(added.error());
    }
  }
  auto bytes = builder.Image();
  std::ofstream out(image, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) return halvorn::Errorf("cannot write {}", image);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "pack") {
    fmt::print(stderr, "{}", kUsage);
    return 1;
  }
  args.erase(args.begin());
  int sectorSize = 128;
  if (!args.empty() && args[0] == "-double") {
    sectorSize = 256;
    args.erase(args.begin());
  }
  if (args.empty()) {
    fmt::print(stderr, "{}", kUsage);
    return 1;
  }
  std::string image = args[0];
  args.erase(args.begin());
  if (auto packed = Pack(sectorSize, image, args); !packed) {
    fmt::print(stderr, "mkdisk: {}\n", packed.error());
    return 1;
  }
  return 0;
}
