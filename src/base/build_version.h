#pragma once

#include <string>
#include <string_view>

namespace halvorn {

// The engine's version, the project's ("0.9.0"): what the replays record and -version prints.
std::string_view EngineVersion();

// The commit the build was made from: git's short hash, "-dirty" after it when the work tree had
// changes, or "unknown" when the sources were no git work tree.
std::string_view BuildCommit();

// What -version prints: "PROGRAM VERSION (commit COMMIT)".
std::string VersionLine(std::string_view program);

}  // namespace halvorn
