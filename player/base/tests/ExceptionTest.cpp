/*
 * Checks that Exception keeps its four parts, and that Text() builds the box text, including the
 * apostrophe after the line number. It also checks that a raised Exception caught by value keeps
 * its contents.
 */
#include "base/Exception.h"

#include <gtest/gtest.h>

TEST(Exception, KeepsItsPartsAndBuildsTheBoxText) {
  const Exception e("Canno't create LayerFactory!", "LayerFactory::GetSingleton", ".\\Global\\Layer", 204);
  EXPECT_EQ(e.Function(), "LayerFactory::GetSingleton");
  EXPECT_EQ(e.Error(), "Canno't create LayerFactory!");
  EXPECT_EQ(e.File(), ".\\Global\\Layer");
  EXPECT_EQ(e.Line(), 204);
  EXPECT_EQ(e.Text(),
            "File: '.\\Global\\Layer'\n"
            "Function: 'LayerFactory::GetSingleton'\n"
            "Line: 204'\n"
            "Error: 'Canno't create LayerFactory!'");
}

TEST(Exception, IsCaughtByValueAsRaised) {
  try {
    throw Exception("Renderer Init error", "EngineImpl::Start", ".\\Global\\Game", 86);
  } catch (Exception e) {
    EXPECT_EQ(e.Line(), 86);
    EXPECT_EQ(e.Error(), "Renderer Init error");
  }
}
