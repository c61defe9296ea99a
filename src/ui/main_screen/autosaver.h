#pragma once

#include <filesystem>
#include <thread>
#include <vector>

#include "base/channel.h"

namespace halvorn::ui {

// Writes the automatic saves on a task of its own, so that the game goes on while the disk
// works: each save is written to a new file that is put in place only once it is complete, and
// a failure writes one line to the log and nothing else.
class Autosaver {
 public:
  Autosaver();
  // Finishes the save handed over last, then ends the task.
  ~Autosaver();
  Autosaver(const Autosaver&) = delete;
  Autosaver& operator=(const Autosaver&) = delete;

  // Hands the bytes over to be saved as the file, creating its folder when missing. Waits only
  // while an earlier save is still being written.
  void Save(std::filesystem::path file, std::vector<uint8_t> bytes);

 private:
  struct Job {
    std::filesystem::path file;
    std::vector<uint8_t> bytes;
  };
  void run();

  Channel<Job> jobs_;
  std::thread task_;
};

}  // namespace halvorn::ui
