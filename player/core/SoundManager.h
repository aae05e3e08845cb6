#pragma once
#include <cstdint>

// Holds the sound device while the game runs. Nothing in the player plays a
// sound; the device is opened so that the game owns it, as games made for
// the player expect. A device that cannot be opened is only logged.
class SoundManager {
 public:
  static SoundManager* GetSingleton();
  // Releases the device and frees the manager.
  static void FreeSingleton();

  // Opens the device once: logs "sound initiating...", and only the first
  // call since construction or Release does any work. True when the device
  // is open.
  bool Init();
  // Closes the device and lets Init work again.
  void Release();

  bool HasDevice() const { return device_ != 0; }

 private:
  SoundManager() = default;
  ~SoundManager() { Release(); }

  uint32_t device_ = 0;
  int initCount_ = 0;
};
