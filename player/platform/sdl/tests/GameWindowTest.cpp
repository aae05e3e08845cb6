#include "platform/sdl/GameWindow.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>

// Keys reach the game as key messages only: no text input, so no input
// method takes them first.
TEST(GameWindow, IsFixedInSizeAndTakesNoTextInput) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ASSERT_TRUE(StartVideo());
  SDL_Window* window = CreateGameWindow("Orvane", 64, 48);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 48);
  DestroyGameWindow(window);
  StopVideo();
}
