#include "app/OutputPaths.h"

#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fp {

namespace fs = std::filesystem;

std::string FolderWriteFault(const std::string& folder) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) return "it is not a folder";
  } else if (std::string why = FileSystem::CreateFolders(folder); !why.empty()) {
    return "cannot create it: " + why;  // created durably: each new folder is flushed in its parent
  }
  // Permission bits do not tell: root passes them, and /proc or a read-only mount
  // refuses anyway. Only a file made and removed again does.
  std::string probe = folder + "/.flagpeak-probe-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) return std::string("cannot create files in it: ") + std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return {};
}

std::string FileWriteFault(const std::string& path) {
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty() && !fs::is_directory(folder, ec)) return "there is no folder \"" + folder.string() + "\" to write it into";
  if (fs::is_directory(path, ec)) return "it is a folder";
  const bool existed = fs::exists(path, ec);
  // No O_TRUNC: an existing file keeps its bytes until the run writes it.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::string("cannot write it: ") + std::strerror(errno);
  close(fd);
  if (!existed) unlink(path.c_str());
  return {};
}

}  // namespace fp
