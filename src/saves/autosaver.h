#pragma once

#include <filesystem>
#include <thread>
#include <vector>

#include "base/channel.h"

namespace halvorn::saves {

// Writes the automatic saves on a task of its own, so that the game goes on while the disk
// works. The last few autosaves are kept: each new one takes the first of its files, the one
// there moves to the second, and so on, the last being dropped. Each save is written to a new
// file that is put in place only once it is complete, and a failure writes one line to the log
// and nothing else.
class Autosaver {
 public:
  Autosaver();
  // Finishes the save handed over last, then ends the task.
  ~Autosaver();
  Autosaver(const Autosaver&) = delete;
  Autosaver& operator=(const Autosaver&) = delete;

  // Hands the bytes over to be saved as the first of the files (newest first), creating their
  // folder when missing. Waits only while an earlier save is still being written.
  void Save(std::vector<std::filesystem::path> files, std::vector<uint8_t> bytes);
  // Returns once every save handed over is written (or has failed).
  void Flush();

 private:
  // A save, or with no files a flush.
  struct Job {
    std::vector<std::filesystem::path> files;
    std::vector<uint8_t> bytes;
  };
  void run();

  Channel<Job> jobs_;
  Channel<bool> flushed_;
  std::thread task_;
};

}  // namespace halvorn::saves
