/*
 * Keeps one lazily created SoundManager whose Init opens the platform sound device once, counting
 * calls, and whose Release closes it and resets the count.
 */
#include "SoundManager.h"

#include "base/Log.h"
#include "platform/sdl/SoundDevice.h"

namespace {
SoundManager* g_sound = nullptr;
}

SoundManager* SoundManager::GetSingleton() {
  if (!g_sound) g_sound = new SoundManager();
  return g_sound;
}

void SoundManager::FreeSingleton() {
  delete g_sound;
  g_sound = nullptr;
}

bool SoundManager::Init() {
  LogPrint("sound initiating...");
  // Every call after the first returns false, even with the device open, until Release sets the
  // count back to 0.
  if (++initCount_ != 1) return false;
  if (device_ != 0) return true;
  device_ = OpenSoundDevice();
  if (device_ == 0) {
    LogPrint("Cann't initiating sound.");
    return false;
  }
  LogPrint("Sound system initiating ok.");
  return true;
}

void SoundManager::Release() {
  CloseSoundDevice(device_);
  device_ = 0;
  initCount_ = 0;
}
