/*
 * A worker thread takes jobs from the channel until it is closed. The destructor must close the
 * channel before joining, or the join would wait forever for run to end.
 */
#include "ui/main_screen/autosaver.h"

#include "base/host_file.h"
#include "base/log.h"

namespace halvorn::ui {

Autosaver::Autosaver() : task_([this] { run(); }) {}

Autosaver::~Autosaver() {
  jobs_.Close();
  task_.join();
}

void Autosaver::Save(std::filesystem::path file, std::vector<uint8_t> bytes) {
  jobs_.Send({std::move(file), std::move(bytes)});
}

void Autosaver::run() {
  while (auto job = jobs_.Receive()) {
    auto written = CreatePrivateFolders(job->file.parent_path());
    // Skipped when the folder could not be created, so the log line carries that first error.
    if (written) written = WriteHostFile(job->file, job->bytes);
    if (!written) Logf("cannot autosave to {} ({})", job->file.string(), written.error());
  }
}

}  // namespace halvorn::ui
