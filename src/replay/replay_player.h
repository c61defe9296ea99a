#pragma once

#include "platform/app.h"
#include "replay/replay_cursor.h"

namespace halvorn::replay {

// Plays a replay: each update hands the game the recorded input of its next tick, in an input
// of the player's own, so the game makes the recorded session again. The input of the device
// the player runs in only pauses the replay (F) and ends it (Ctrl+Q, as a quit). Once the replay
// holds no further tick it stands still on its last frame until a key, a click, a touch or a
// pad's button ends it (a quit again); a game gone astray from the recorded session ends it
// with the reason. The notice says which of these it is: REPLAY, PAUSED or END.
class ReplayPlayer : public platform::App {
 public:
  // The game and the cursor must outlive the player.
  ReplayPlayer(platform::App& game, ReplayCursor& cursor) : game_(game), cursor_(cursor) {}

  platform::Size Layout(int outsideWidth, int outsideHeight) override;
  Result<platform::Flow> Update(const platform::Input& input) override;
  void Draw(platform::Image& screen) override;
  std::string_view Notice() const override;

  // Every recorded tick has been played.
  bool Finished() const { return finished_; }
  bool Paused() const { return paused_; }
  // Recorded ticks played so far.
  int Ticks() const { return cursor_.Ticks(); }

 private:
  platform::App& game_;
  ReplayCursor& cursor_;
  platform::Input recorded_;
  bool paused_ = false;
  bool finished_ = false;
};

}  // namespace halvorn::replay
