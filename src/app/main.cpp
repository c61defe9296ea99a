// halvorn: plays the game on the disk named on the command line, in a window.

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "app/command_line.h"
#include "atr/open_disk.h"
#include "base/log.h"
#include "platform/window.h"
#include "profile/cpu_profile.h"
#include "ui/intro/game.h"
#include "ui/main_screen/folder_save_store.h"
#include "ui/main_screen/save_files.h"

namespace {

using namespace halvorn;

constexpr platform::Size kWindowSize{1008, 720};

void PrintUsage(std::FILE* out, const char* program) {
  fmt::print(out, "Usage: {} [options] <game_disk_image>\n{}", program, app::kOptionsHelp);
}

int Run(int argc, char** argv) {
  const char* program = argv[0];
  auto line = app::ParseCommandLine(argc, argv);
  if (!line) {
    fmt::print(stderr, "{}\n", line.error());
    PrintUsage(stderr, program);
    return 2;
  }
  if (line->help) {
    PrintUsage(stdout, program);
    return 0;
  }
  if (line->arguments.size() != 1) {
    Logf("Usage: {} <game_disk_image>\n", program);
    return 1;
  }
  std::unique_ptr<profile::CpuProfile> cpuProfile;
  if (!line->cpuProfile.empty()) {
    auto started = profile::CpuProfile::Start(line->cpuProfile);
    if (!started) {
      Log(started.error().message);
      return 1;
    }
    cpuProfile = std::move(*started);
  }
  uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                        std::chrono::nanoseconds(1));
  if (line->seed) seed = static_cast<uint64_t>(*line->seed);
  const std::string& path = line->arguments[0];
  auto disk = atr::OpenDisk(path);
  if (!disk) {
    Log(disk.error().message);
    return 1;
  }
  auto window = platform::Window::Open("Halvorn Engine", kWindowSize);
  if (!window) {
    Log(window.error().message);
    return 1;
  }
  std::optional<Error> ended;
  {
    ui::FolderSaveStore saves(ui::PlayerSavesRoot());
    ui::Game game(**disk, seed, {platform::OpenAudioOutput, saves});
    ended = (*window)->Run(game);
    game.Exit();
  }
  window->reset();
  if (ended) {
    fmt::print("{}\n", *ended);
    std::fflush(stdout);
  }
  disk->reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Run(argc, argv);
}
