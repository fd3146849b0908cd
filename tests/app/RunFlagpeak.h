#pragma once
// Runs the flagpeak executable (or a tool) of this build as a child process, for
// tests of what only the whole program does (exit codes, files it writes, windows).

#include <string>
#include <utility>
#include <vector>

namespace fp::test {

struct ProcessResult {
  int exitCode = -1;  // -1: it did not exit normally (a signal), or could not start
  std::string out;    // everything it wrote to stdout
  std::string err;    // and to stderr
};

// `env`: variables set in the child only.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env = {});
ProcessResult RunFlagpeak(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& env = {});

// tests/data of the source tree.
std::string TestDataFolder();

}  // namespace fp::test
