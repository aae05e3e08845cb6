#pragma once
// The seam through which a run starts the player: the program without
// arguments and without a shell, in the editor's current folder, with the
// editor's environment; the call returns when the player has ended, with
// how it ended. Tests put a recording launcher in its place.
#include <filesystem>
#include <optional>

namespace ORV {

// How the player ended: by itself with an exit status, or by a signal.
struct PlayerEnd {
  int exitStatus = 0;  // when it ended by itself
  int signal = 0;      // the signal that ended it; 0 when it ended by itself
};

class PlayerLauncher {
 public:
  virtual ~PlayerLauncher() = default;
  // Nothing when the program could not be started; otherwise it waits,
  // without a time limit, until the program ends, and tells how it did.
  virtual std::optional<PlayerEnd> RunAndWait(const std::filesystem::path& program) = 0;
};

// Starts the program as its own process; its output goes where the
// editor's goes, its input is empty.
class ProcessLauncher final : public PlayerLauncher {
 public:
  std::optional<PlayerEnd> RunAndWait(const std::filesystem::path& program) override;
};

}  // namespace ORV
