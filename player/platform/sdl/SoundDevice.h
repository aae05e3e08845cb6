#pragma once
#include <SDL_audio.h>

// The default audio output opened at 22050 Hz, 16-bit, 2 channels and left
// paused: the player holds the device while it runs but plays nothing.
// 0 when it cannot be opened. The caller closes what it opened.
SDL_AudioDeviceID OpenSoundDevice();
void CloseSoundDevice(SDL_AudioDeviceID device);
