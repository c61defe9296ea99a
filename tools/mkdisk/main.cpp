// mkdisk: builds game disks from the open disk's sources, and Atari DOS 2 images from host
// files.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "atr/dos2_image_builder.h"
#include "mkdisk/disk.h"
#include "mkdisk/usage.h"

namespace {

using halvorn::Result;

// The image is written after all files have been read and added, so a failure among them leaves
// the image path untouched.
Result<void> Pack(int sectorSize, const std::string& image, const std::vector<std::string>& files) {
  halvorn::atr::Dos2ImageBuilder builder(sectorSize);
  for (const auto& file : files) {
    // The split is at the first '=', so the host path may itself contain one.
    auto equals = file.find('=');
    if (equals == std::string::npos) return halvorn::Errorf("expected NAME=FILE, got {}", file);
    auto bytes = TRY(halvorn::ReadHostFile(file.substr(equals + 1)));
    TRY(builder.Add(file.substr(0, equals), bytes));
  }
  return halvorn::WriteHostFile(image, builder.Image());
}

// Nothing is written to the output folder unless the whole disk has been built.
Result<void> Build(const std::string& sources, std::string_view gameText,
                   const std::string& outdir) {
  if (gameText != "0" && gameText != "1" && gameText != "2") {
    return halvorn::Errorf("GAME is 0, 1 or 2, not {}", gameText);
  }
  // The check above leaves one digit, so '2' becomes 2.
  const halvorn::data::Game game = gameText[0] - '0';
  auto files = TRY(halvorn::mkdisk::BuildDisk(sources, game));
  return halvorn::mkdisk::WriteDisk(files, outdir, game);
}

// Returns the exit status, so that main can end with it directly.
int Usage() {
  fmt::print(stderr, "{}", halvorn::HelpText("mkdisk", halvorn::mkdisk::kUsage));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string command = args[0];
  args.erase(args.begin());
  // Answered before the commands are looked at, so asking for help exits with 0 while an unknown
  // command exits with 1.
  if (halvorn::AnswerHelpOrVersion(command, "mkdisk", halvorn::mkdisk::kUsage)) return 0;
  Result<void> done;
  if (command == "build") {
    if (args.size() != 3) return Usage();
    done = Build(args[0], args[1], args[2]);
  } else if (command == "pack") {
    int sectorSize = 128;
    // The option is recognised only right after the command; later it would be taken as the image
    // or as a NAME=FILE argument.
    if (!args.empty() && args[0] == "-double") {
      sectorSize = 256;
      args.erase(args.begin());
    }
    if (args.empty()) return Usage();
    const std::string image = args[0];
    args.erase(args.begin());
    done = Pack(sectorSize, image, args);
  } else {
    return Usage();
  }
  if (!done) {
    fmt::print(stderr, "mkdisk: {}\n", done.error());
    return 1;
  }
  return 0;
}
