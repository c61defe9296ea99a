#pragma once

#include <memory>
#include <string>

#include "base/result.h"

namespace halvorn::profile {

// A CPU profile (gperftools' format, read with pprof) written while the object lives and
// finished when it goes.
class CpuProfile {
 public:
  // Creates or truncates the file (rw-rw-rw- before the umask) and starts sampling.
  static Result<std::unique_ptr<CpuProfile>> Start(const std::string& path);
  ~CpuProfile();
  CpuProfile(const CpuProfile&) = delete;
  CpuProfile& operator=(const CpuProfile&) = delete;

 private:
  CpuProfile() = default;
};

}  // namespace halvorn::profile
