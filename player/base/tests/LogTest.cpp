/*
 * Checks the log file itself: each line gets one added newline, "%s" passes script text through
 * unchanged, CreateLogFile empties the file, and nothing is written after a failed creation or
 * after FreeLog.
 */
#include "base/Log.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

TEST(Log, LinesAreAppendedWithNewlineAndNoPrefix) {
  TempFolder dir;
  ASSERT_TRUE(CreateLogFile(dir.Path()));
  LogPrint("Orvane Started...\n");
  LogPrint("\nSprite count: %d", 3);
  LogPrint("%s", "100% text from a script %s");
  // The first line's own "\n" plus the added one make two newlines. The second line's leading "\n"
  // makes the third.
  EXPECT_EQ(dir.Read("log.log"), "Orvane Started...\n\n\nSprite count: 3\n100% text from a script %s\n");
  FreeLog();
}

TEST(Log, EverySecondRunStartsEmpty) {
  TempFolder dir;
  ASSERT_TRUE(CreateLogFile(dir.Path()));
  LogPrint("first run");
  ASSERT_TRUE(CreateLogFile(dir.Path()));
  LogPrint("second run");
  EXPECT_EQ(dir.Read("log.log"), "second run\n");
  FreeLog();
}

TEST(Log, UncreatableFileIsReportedAndLinesAreDropped) {
  TempFolder dir;
  EXPECT_FALSE(CreateLogFile(dir.Path() + "missing/"));
  LogPrint("lost");  // must neither crash nor create anything
  // A failed CreateLogFile must leave no folder behind, even after a LogPrint.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "missing"));
  FreeLog();
}

TEST(Log, NothingIsWrittenAfterFree) {
  TempFolder dir;
  ASSERT_TRUE(CreateLogFile(dir.Path()));
  LogPrint("The End.");
  FreeLog();
  LogPrint("after");
  EXPECT_EQ(dir.Read("log.log"), "The End.\n");
}
