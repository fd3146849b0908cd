/*
 * Passes a buffer through a child openssl process by way of files: the input is written to the
 * folder, the tool reads and writes there, and its output is read back once it has exited. The
 * call blocks until then, and diagnostics are filled in on failure as well as on success.
 */
#include "OpenSsl.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fp::test {

OpenSslRun OpenSslDes(const TempFolder& folder, const Bytes& input, const std::vector<std::string>& options) {
  // Counts across calls, so runs sharing a folder get their own files: openssl-1.in, then
  // openssl-2.in.
  static int sequence = 0;
  const std::string stem = folder / ("openssl-" + std::to_string(++sequence));
  const std::string in = stem + ".in", out = stem + ".out", err = stem + ".err";
  WriteRaw(in, input);

  std::vector<std::string> args = {"openssl", "enc", "-des-cbc", "-K", kCipherHex, "-iv", kCipherHex,
                                   "-provider", "legacy", "-provider", "default", "-in", in, "-out", out};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change between here and the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  OpenSslRun run;
  for (const std::string& a : args) run.diagnostics += a + " ";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    run.diagnostics += "\ncannot start openssl (scripts/deps installs it): " + std::string(strerror(spawned));
    return run;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const Bytes errText = ReadRaw(err);
  run.diagnostics += "\n" + std::string(errText.begin(), errText.end());
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (run.ok) run.output = ReadRaw(out);
  return run;
}

}  // namespace fp::test
