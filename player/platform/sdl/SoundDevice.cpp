/*
 * Opens and closes the default audio output; each opened device holds its own start of SDL's audio
 * subsystem.
 */
#include "SoundDevice.h"

#include <SDL.h>

SDL_AudioDeviceID OpenSoundDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = 22050;
  wanted.format = AUDIO_S16LSB;
  wanted.channels = 2;
  wanted.samples = 4096;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    // Stops the subsystem started above, so a failed open leaves nothing started.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  // The device is left paused, so it plays nothing.
  SDL_PauseAudioDevice(device, 1);
  return device;
}

void CloseSoundDevice(SDL_AudioDeviceID device) {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
