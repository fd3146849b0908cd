/*
 * Runs a program with fork and execv, sends its stdout and stderr to a temporary file each, and
 * hands back the exit code with both texts. RunFlagpeak is the same call with the path of the
 * built executable filled in. The files are read and removed only after waitpid has returned.
 */
#include "tests/app/RunFlagpeak.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fp::test {

std::string TestDataFolder() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  return d ? d : "tests/data";
}

namespace {
std::string ReadAndRemove(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  unlink(path);
  return text.str();
}
}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env) {
  ProcessResult result;
  char outPath[] = "/tmp/flagpeak_test_stdout_XXXXXX";
  char errPath[] = "/tmp/flagpeak_test_stderr_XXXXXX";
  int outFd = mkstemp(outPath);
  int errFd = mkstemp(errPath);
  if (outFd < 0 || errFd < 0) return result;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    // With files in place of pipes, a child that prints a lot cannot block on a full pipe while
    // the parent sits in waitpid.
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    // Reached only when execv failed: the parent then sees exit code 127. _exit skips the exit
    // handlers and stdio buffers that fork copied from the test process.
    _exit(127);
  }
  close(outFd);
  close(errFd);
  if (pid > 0) {
    int status = 0;
    pid_t done;
    // A signal handled in the test process can interrupt the wait; EINTR means the child has not
    // been collected yet, so ask again.
    while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (done == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  result.out = ReadAndRemove(outPath);
  result.err = ReadAndRemove(errPath);
  return result;
}

ProcessResult RunFlagpeak(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& env) {
  return RunProgram(FLAGPEAK_EXE, args, env);
}

}  // namespace fp::test
