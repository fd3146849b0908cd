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

ProcessResult RunFlagpeak(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& env) {
  ProcessResult result;
  char errPath[] = "/tmp/flagpeak_test_stderr_XXXXXX";
  int errFd = mkstemp(errPath);
  if (errFd < 0) return result;
  std::vector<std::string> argv{FLAGPEAK_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  close(errFd);
  if (pid > 0) {
    int status = 0;
    pid_t done;
    while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (done == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  std::ifstream in(errPath);
  std::stringstream text;
  text << in.rdbuf();
  result.err = text.str();
  unlink(errPath);
  return result;
}

}  // namespace fp::test
