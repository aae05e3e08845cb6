/*
 * Checks that ProgramFolder ends in a slash and holds the test binary orvsdl_tests.
 */
#include "platform/sdl/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ProgramFolder, IsTheFolderOfTheRunningBinaryWithTrailingSlash) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "orvsdl_tests"));
}
