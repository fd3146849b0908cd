/*
 * Runs the game executable as a child process, discards its standard output and collects its
 * standard error through a pipe. WaitForLine and Wait read from that pipe into one shared buffer,
 * so text taken in by either stays available. The destructor kills and reaps a child that was
 * never waited for.
 */
#include "tests/game/progress/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace fp::test {

GameProcess::GameProcess(const std::vector<std::string>& args) {
  int pipeFds[2];
  // Close-on-exec drops both original pipe ends in the child; the copy dup2 puts on standard error
  // survives.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv{FLAGPEAK_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // These pointers reach into argv, which must not change before execv.
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  errFd_ = pipeFds[0];
}

GameProcess::~GameProcess() {
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  if (errFd_ >= 0) ::close(errFd_);
}

// Blocks until a complete line holds the text; false means the pipe ended or failed first.
bool GameProcess::WaitForLine(const std::string& text) {
  for (;;) {
    // Searched from a little before the new bytes: the text may straddle reads.
    const size_t from = scanned_ > text.size() ? scanned_ - text.size() : 0;
    if (const size_t at = err_.find(text, from); at != std::string::npos) {
      const size_t end = err_.find('\n', at);
      if (end != std::string::npos) {
        scanned_ = end + 1;
        return true;
      }
    }
    scanned_ = err_.size();
    char buffer[4096];
    const ssize_t got = ::read(errFd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    err_.append(buffer, static_cast<size_t>(got));
  }
}

void GameProcess::Signal(int signal) {
  if (!reaped_) ::kill(pid_, signal);
}

int GameProcess::Wait() {
  if (reaped_) return code_;
  char buffer[4096];
  // Drained before waitpid, since a child stuck writing to a full pipe would never exit.
  for (;;) {
    const ssize_t got = ::read(errFd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    err_.append(buffer, static_cast<size_t>(got));
  }
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  // Death by a signal gives -1.
  code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return code_;
}

int RunGame(const std::vector<std::string>& args, std::string* err) {
  GameProcess game(args);
  const int code = game.Wait();
  if (err) *err = game.err();
  return code;
}

std::string SourceFolder() { return FLAGPEAK_SOURCE_DIR; }

}  // namespace fp::test
