#pragma once
// The seam through which a run starts the player: the program without
// arguments and without a shell, in the editor's current folder, with the
// editor's environment; the call returns when the player has ended. Tests
// put a recording launcher in its place.
#include <filesystem>

namespace ORV {

class PlayerLauncher {
 public:
  virtual ~PlayerLauncher() = default;
  // False when the program could not be started; otherwise it waits,
  // without a time limit, until the program ends.
  virtual bool RunAndWait(const std::filesystem::path& program) = 0;
};

// Starts the program through QProcess; its output goes where the editor's goes.
class ProcessLauncher final : public PlayerLauncher {
 public:
  bool RunAndWait(const std::filesystem::path& program) override;
};

}  // namespace ORV
