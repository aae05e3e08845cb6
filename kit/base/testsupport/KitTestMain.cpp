// The kit tests' main: a QApplication on the offscreen platform at device
// pixel ratio 1 with the kit's fixed font, then every test.
#include <gtest/gtest.h>

#include <QApplication>

#include "Font.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  QApplication::setFont(Upp::StdFont());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
