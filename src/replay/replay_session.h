#pragma once

#include <filesystem>

#include "atr/file_system.h"
#include "base/result.h"
#include "base/temp_folder.h"
#include "game/game_summary.h"
#include "replay/replay_cursor.h"
#include "replay/replay_player.h"
#include "replay/replaying_save_store.h"
#include "ui/intro/game.h"
#include "ui/main_screen/folder_save_store.h"

namespace halvorn::replay {

// The replay in a file, checked against the disk it is to be played on. Every refusal is one
// line: a file that cannot be read, is no replay, is of another format version or damaged, or
// was recorded on another disk.
Result<Replay> OpenReplay(const std::filesystem::path& file, const atr::FileSystem& disk);

// A replay set up to play: the game on the disk with the replay's seed, its loads in step with
// the ticks, its saves answered from the replay and made in a scratch folder of its own, and
// the player that drives it.
class ReplaySession {
 public:
  // The disk must outlive the session.
  ReplaySession(const atr::FileSystem& disk, Replay replay, ui::Game::AudioOpener openAudio,
                ui::Game::Simulation simulation);

  ReplayPlayer& Player() { return player_; }
  ui::Game& Game() { return game_; }

 private:
  ReplayCursor cursor_;
  TempFolder scratchFolder_;
  ui::FolderSaveStore scratch_;
  ReplayingSaveStore saves_;
  ui::Game game_;
  ReplayPlayer player_;
};

// Plays the session with no window to its end as fast as the machine allows, drawing no frame,
// and ends the program's part (the autosave goes to the scratch folder). The summary of the last
// game the replay played, with the time it took; an error when the game ended with one other than
// quitting, or when the replay ends before any game began.
Result<game::GameSummary> PlayHeadless(ReplaySession& session);

}  // namespace halvorn::replay
