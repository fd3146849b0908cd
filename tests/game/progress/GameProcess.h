#pragma once
// The game's executable as a child process, for what only a whole run shows:
// a run killed at a chosen moment, two runs on one data folder, the files a run
// leaves for the next.

#include <sys/types.h>

#include <string>
#include <vector>

namespace fp::test {

class GameProcess {
public:
  // Starts FLAGPEAK_EXE with `args`; stdout is dropped, stderr is kept.
  explicit GameProcess(const std::vector<std::string>& args);
  // Kills a child still running, and reaps it.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Reads stderr until a line containing `text` has arrived (true) or the
  // child closed it (false, the child has ended or is ending).
  bool WaitForLine(const std::string& text);
  void Signal(int signal);
  // Reads the rest of stderr and reaps the child: its exit code, or -1 when a
  // signal ended it.
  int Wait();
  bool ended() const { return reaped_; }
  pid_t pid() const { return pid_; }
  const std::string& err() const { return err_; }

private:
  pid_t pid_ = -1;
  int errFd_ = -1;
  bool reaped_ = false;
  int code_ = -1;
  std::string err_;
  size_t scanned_ = 0;  // err_ before this was searched already
};

// One whole run to its end: the exit code, with stderr in `err` when given.
int RunGame(const std::vector<std::string>& args, std::string* err = nullptr);

// The game's own content and level solutions.
std::string SourceFolder();

}  // namespace fp::test
