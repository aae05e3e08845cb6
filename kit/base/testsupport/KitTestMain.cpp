// The kit tests' main: the editor's kind of QApplication (GuardedApplication,
// which lets an error pass unless a test asks for its report) on the
// offscreen platform at device pixel ratio 1 with the kit's fixed font, then
// every test.
#include <gtest/gtest.h>

#include "Font.h"
#include "GuardedApplication.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  Upp::GuardedApplication app(argc, argv);
  QApplication::setFont(Upp::StdFont());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
