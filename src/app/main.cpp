// halvorn: plays the game on the disk named on the command line, in a window; records a session
// as a replay, or plays one back, in the window or without one.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "app/command_line.h"
#include "app/replay_session.h"
#include "atr/disk_identity.h"
#include "atr/open_disk.h"
#include "base/build_version.h"
#include "base/log.h"
#include "game/game_summary.h"
#include "platform/window.h"
#include "profile/cpu_profile.h"
#include "replay/open_replay.h"
#include "replay/recorder.h"
#include "replay/recording_save_store.h"
#include "replay/replay_writer.h"
#include "saves/folder_save_store.h"
#include "saves/save_files.h"
#include "ui/help/key_list.h"
#include "ui/intro/game.h"
#include "ui/pad/pad_mapping.h"

namespace {

using namespace halvorn;

constexpr platform::Size kWindowSize{1008, 720};

void PrintUsage(std::FILE* out, const char* program) {
  fmt::print(out, "{}\n{}\n{}", HelpText(program, app::kUsage), ui::KeyListText(),
             ui::PadMappingText());
}

// The player's quitting ("QUIT") or the error that ended the game is printed on standard output.
void PrintEnd(const Result<platform::Ending>& ended) {
  if (ended && *ended == platform::Ending::Closed) return;
  fmt::print("{}\n", ended ? std::string("QUIT") : ended.error().message);
  std::fflush(stdout);
}

// An error that ended the game stays in the window until the player has seen it: whoever
// started the game from a menu reads no standard output.
void ShowEnd(platform::Window& window, const Result<platform::Ending>& ended) {
  if (!ended) window.ShowStopped(ended.error().message);
}

// Creates the replay file of a session on the disk with the seed; an existing file is replaced
// only when the command line says so.
Result<std::unique_ptr<replay::ReplayWriter>> StartRecording(const app::CommandLine& line,
                                                             const atr::FileSystem& disk,
                                                             uint64_t seed) {
  const std::string& file = line.record;
  auto identity = atr::IdentifyDisk(disk);
  if (!identity) return Errorf("cannot identify the disk ({})", identity.error());
  auto writer = replay::ReplayWriter::Create(
      file, {.engineVersion = std::string(EngineVersion()), .disk = *identity, .seed = seed},
      line.force ? replay::ReplayWriter::Existing::Replace
                 : replay::ReplayWriter::Existing::Refuse);
  if (!writer) return Errorf("cannot record replay {} ({})", file, writer.error());
  return writer;
}

// Plays a replay, in the window or with -headless without one; every refusal comes before
// anything is shown.
int PlayReplay(const app::CommandLine& line, const atr::FileSystem& disk) {
  auto replay = replay::OpenReplay(line.replay, disk);
  if (!replay) {
    Log(replay.error().message);
    return 1;
  }
  if (line.headless) {
    app::ReplaySession session(disk, std::move(*replay), platform::OpenNullAudioOutput,
                               ui::Game::Simulation::AsFiber);
    auto summary = app::PlayHeadless(session);
    if (!summary) {
      Log(summary.error().message);
      return 1;
    }
    fmt::print("{}\n", game::SummaryJson(*summary));
    return 0;
  }
  auto window = platform::Window::Open("Halvorn Engine", kWindowSize);
  if (!window) {
    Log(window.error().message);
    return 1;
  }
  Result<platform::Ending> ended = platform::Ending::Closed;
  {
    app::ReplaySession session(disk, std::move(*replay), platform::OpenAudioOutput,
                               ui::Game::Simulation::OnThread);
    ended = (*window)->Run(session.Player());
    session.Game().Exit();
  }
  PrintEnd(ended);
  ShowEnd(**window, ended);
  window->reset();
  return 0;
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
  if (line->version) {
    fmt::print("{}\n", VersionLine("halvorn"));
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
  const std::string& path = line->arguments[0];
  auto disk = atr::OpenDisk(path);
  if (!disk) {
    Log(disk.error().message);
    return 1;
  }
  if (!line->replay.empty()) return PlayReplay(*line, **disk);
  uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                        std::chrono::nanoseconds(1));
  if (line->seed) seed = static_cast<uint64_t>(*line->seed);
  std::unique_ptr<replay::ReplayWriter> recording;
  if (!line->record.empty()) {
    // A file already there is kept unless -force says otherwise, and the command line is
    // refused as one with a bad option is.
    std::error_code unknown;  // a file that cannot be looked at is left to the writer
    if (!line->force &&
        std::filesystem::exists(std::filesystem::symlink_status(line->record, unknown))) {
      Logf("replay file {} already exists (-force replaces it)", line->record);
      return 2;
    }
    auto writer = StartRecording(*line, **disk, seed);
    if (!writer) {
      Log(writer.error().message);
      return 1;
    }
    recording = std::move(*writer);
  }
  auto window = platform::Window::Open("Halvorn Engine", kWindowSize);
  if (!window) {
    Log(window.error().message);
    return 1;
  }
  Result<platform::Ending> ended = platform::Ending::Closed;
  {
    saves::FolderSaveStore playerSaves(saves::PlayerSavesRoot());
    std::optional<replay::RecordingSaveStore> recordedSaves;
    if (recording) recordedSaves.emplace(playerSaves, *recording);
    saves::SaveStore& saves =
        recordedSaves ? static_cast<saves::SaveStore&>(*recordedSaves) : playerSaves;
    ui::Game game(**disk, seed,
                  {platform::OpenAudioOutput, saves,
                   recording ? ui::Loading::InStep : ui::Loading::Background});
    std::optional<replay::Recorder> recorder;
    if (recording) recorder.emplace(game, *recording);
    ended = (*window)->Run(recorder ? static_cast<platform::App&>(*recorder) : game);
    game.Exit();
  }
  PrintEnd(ended);
  ShowEnd(**window, ended);
  window->reset();
  disk->reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Run(argc, argv);
}
