#include "saves/autosaver.h"

#include <system_error>

#include "base/host_file.h"
#include "base/log.h"

namespace halvorn::saves {

namespace {

// Moves each kept autosave one place down, the oldest making room; a missing one is skipped.
void MakeRoom(const std::vector<std::filesystem::path>& files) {
  for (size_t i = files.size() - 1; i > 0; --i) {
    std::error_code error;
    if (!std::filesystem::exists(files[i - 1], error)) continue;
    std::filesystem::rename(files[i - 1], files[i], error);
    if (error) Logf("cannot keep the autosave {} ({})", files[i - 1].string(), error.message());
  }
}

}  // namespace

Autosaver::Autosaver() : task_([this] { run(); }) {}

Autosaver::~Autosaver() {
  jobs_.Close();
  task_.join();
}

void Autosaver::Save(std::vector<std::filesystem::path> files, std::vector<uint8_t> bytes) {
  if (files.empty()) return;
  // The channel closes only when the autosaver goes, so the task always takes the save.
  (void)jobs_.Send({std::move(files), std::move(bytes)});
}

void Autosaver::Flush() {
  // The task takes the jobs one after another: once it has taken this one, the saves before it
  // are written.
  if (jobs_.Send({})) (void)flushed_.Receive();
}

void Autosaver::run() {
  while (auto job = jobs_.Receive()) {
    if (job->files.empty()) {
      // Flush waits for this answer, so it is always taken.
      (void)flushed_.Send(true);
      continue;
    }
    const std::filesystem::path& newest = job->files.front();
    auto written = CreatePrivateFolders(newest.parent_path());
    if (written) {
      MakeRoom(job->files);
      written = WriteHostFile(newest, job->bytes);
    }
    if (!written) Logf("cannot autosave to {} ({})", newest.string(), written.error());
  }
}

}  // namespace halvorn::saves
