#include "PlayerLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace ORV {

// posix_spawn rather than a QProcess: a QProcess tells that the program
// crashed but not by which signal, and the editor names it.
std::optional<PlayerEnd> ProcessLauncher::RunAndWait(const std::filesystem::path& program) {
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string path = program.string();
  char* const argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return PlayerEnd{};  // it ran; how it ended is lost
  if (WIFSIGNALED(status)) return PlayerEnd{0, WTERMSIG(status)};
  return PlayerEnd{WEXITSTATUS(status), 0};
}

}  // namespace ORV
