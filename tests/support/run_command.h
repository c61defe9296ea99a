#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace halvorn {

// What a program run through the shell left: its exit status (-1 when it did not exit) and
// what it wrote to standard output and standard error.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs PROGRAM through the shell: `prefix` sets its environment, `arguments` follow it.
inline Outcome RunCommand(const std::string& prefix, const std::string& program,
                          const std::string& arguments) {
  testing::TempDir dir;
  const std::string command = prefix + " " + program + " " + arguments + " >" +
                              (dir.path() / "out").string() + " 2>" + (dir.path() / "err").string();
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir.path() / "out"),
          Slurp(dir.path() / "err")};
}

}  // namespace halvorn
