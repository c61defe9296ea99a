#pragma once

#include "atr/file_system.h"
#include "base/result.h"
#include "base/temp_folder.h"
#include "game/game_summary.h"
#include "replay/replay_cursor.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "replay/replaying_save_store.h"
#include "saves/folder_save_store.h"
#include "ui/intro/game.h"

namespace halvorn::app {

// A replay set up to play: the game on the disk with the replay's seed, its loads in step with
// the ticks, its saves answered from the replay and made in a scratch folder of its own, and
// the player that drives it.
class ReplaySession {
 public:
  // The disk must outlive the session.
  ReplaySession(const atr::FileSystem& disk, replay::Replay replay, ui::Game::AudioOpener openAudio,
                ui::Game::Simulation simulation);

  replay::ReplayPlayer& Player() { return player_; }
  ui::Game& Game() { return game_; }

 private:
  replay::ReplayCursor cursor_;
  TempFolder scratchFolder_;
  saves::FolderSaveStore scratch_;
  replay::ReplayingSaveStore saves_;
  ui::Game game_;
  replay::ReplayPlayer player_;
};

// Plays the session with no window to its end as fast as the machine allows, drawing no frame,
// and ends the program's part (the autosave goes to the scratch folder). The summary of the last
// game the replay played, with the time it took; an error when the game ended with one other than
// quitting, or when the replay ends before any game began.
Result<game::GameSummary> PlayHeadless(ReplaySession& session);

}  // namespace halvorn::app
