// Termination signals through the whole program: the first SIGINT or SIGTERM
// quits at the end of the frame, saving; a second one ends the process at once
// (a run stuck inside a frame can still be stopped).

#include "tests/app/RunFlagpeak.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SignalRun : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("flagpeak_signal_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Starts a long headless run and returns once it has loaded its level.
  pid_t Start() {
    std::vector<std::string> args{FLAGPEAK_EXE, "--headless", "--scene", "L01", "--frames", "100000000",
                                  "--data-dir", dir.string(), "--log-level", "error"};
    pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> raw;
      for (std::string& a : args) raw.push_back(a.data());
      raw.push_back(nullptr);
      execv(raw[0], raw.data());
      _exit(127);
    }
    // The level's start saves the preferences: then the frames are running.
    for (int i = 0; i < 600 && !fs::exists(dir / "EncryptedPlayerPrefs.enc"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return pid;
  }
  // Waits up to 60 s (a loaded two-core machine is slow); false when the child is
  // still running (then killed).
  bool Wait(pid_t pid, int& status) {
    for (int i = 0; i < 1200; ++i) {
      if (waitpid(pid, &status, WNOHANG) == pid) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
  }
  fs::path dir;
};

TEST_F(SignalRun, OneSignalQuitsInOrder) {
  for (int sig : {SIGTERM, SIGINT}) {
    fs::remove(dir / "EncryptedPlayerPrefs.enc");  // the last run's quit saved it
    pid_t pid = Start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(fs::exists(dir / "EncryptedPlayerPrefs.enc"));
    fs::remove(dir / "EncryptedPlayerPrefs.enc");
    kill(pid, sig);
    int status = 0;
    ASSERT_TRUE(Wait(pid, status)) << "signal " << sig << " did not end the run";
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 0) << sig;
    EXPECT_TRUE(fs::exists(dir / "EncryptedPlayerPrefs.enc")) << "the quit saved the preferences";
  }
}

// Two signals that arrive before the game gets back to its frame loop (held
// pending while the process is stopped): the second ends it at once, by that
// signal, as a busy game must be stoppable.
TEST_F(SignalRun, ASecondSignalEndsTheProcessAtOnce) {
  pid_t pid = Start();
  ASSERT_GT(pid, 0);
  kill(pid, SIGSTOP);
  int status = 0;
  waitpid(pid, &status, WUNTRACED);
  kill(pid, SIGINT);
  kill(pid, SIGTERM);
  kill(pid, SIGCONT);
  ASSERT_TRUE(Wait(pid, status));
  ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  EXPECT_TRUE(WTERMSIG(status) == SIGTERM || WTERMSIG(status) == SIGINT) << WTERMSIG(status);
}

}  // namespace
