#pragma once

#include "platform/app.h"
#include "replay/replay_writer.h"

namespace halvorn::replay {

// Records a session as it is played: before each update of the game, the input events the tick
// was made of and the tick itself go to the replay, and after it everything the update added
// (the save store's answers) is flushed, so that the file always ends with a whole tick. A
// replay that cannot be written is logged once and leaves the game playing.
class Recorder : public platform::App {
 public:
  // The game and the writer must outlive the recorder.
  Recorder(platform::App& game, ReplayWriter& writer) : game_(game), writer_(writer) {}

  platform::Size Layout(int outsideWidth, int outsideHeight) override;
  Result<platform::Flow> Update(const platform::Input& input) override;
  void Draw(platform::Image& screen) override;
  // The game sees the window's own input: its frame is still when the game's is.
  bool Still() const override { return game_.Still(); }

 private:
  platform::App& game_;
  ReplayWriter& writer_;
  bool failed_ = false;
};

}  // namespace halvorn::replay
