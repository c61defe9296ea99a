/*
 * Runs gperftools' profiler, of which a process has one, from Start until the CpuProfile is
 * destroyed.
 */
#include "profile/cpu_profile.h"

#include <fcntl.h>
#include <gperftools/profiler.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace halvorn::profile {

Result<std::unique_ptr<CpuProfile>> CpuProfile::Start(const std::string& path) {
  // Opened and closed just to get the system's reason for a bad path: ProfilerStart's result tells
  // none.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Errorf("open {}: {}", path, std::strerror(errno));
  ::close(fd);
  if (ProfilerStart(path.c_str()) == 0) return Errorf("cannot start a cpu profile into {}", path);
  return std::unique_ptr<CpuProfile>(new CpuProfile());
}

CpuProfile::~CpuProfile() {
  ProfilerStop();
}

}  // namespace halvorn::profile
