#include "base/Log.h"
#include "core/SoundManager.h"
#include "base/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Runs with SDL_AUDIODRIVER=dummy (as every test run does), which always
// gives a device; a driver that does not exist stands for a machine
// without sound.
class SoundManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    saved_ = driver ? driver : "";
    ASSERT_TRUE(CreateLogFile(dir_.Path()));
  }
  void TearDown() override {
    SoundManager::FreeSingleton();
    if (saved_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    FreeLog();
  }
  TempFolder dir_;
  std::string saved_;
};

TEST_F(SoundManagerTest, OpensTheDeviceOnceAndAgainAfterRelease) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SoundManager* sound = SoundManager::GetSingleton();
  EXPECT_TRUE(sound->Init());
  EXPECT_TRUE(sound->HasDevice());
  EXPECT_FALSE(sound->Init());  // a second init without release
  EXPECT_TRUE(sound->HasDevice());
  sound->Release();
  EXPECT_FALSE(sound->HasDevice());
  EXPECT_TRUE(sound->Init());
  EXPECT_EQ(dir_.Read("log.log"),
            "sound initiating...\nSound system initiating ok.\n"
            "sound initiating...\n"
            "sound initiating...\nSound system initiating ok.\n");
}

TEST_F(SoundManagerTest, AMachineWithoutSoundIsOnlyLogged) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SoundManager* sound = SoundManager::GetSingleton();
  EXPECT_FALSE(sound->Init());
  EXPECT_FALSE(sound->HasDevice());
  EXPECT_EQ(dir_.Read("log.log"), "sound initiating...\nCann't initiating sound.\n");
}
