// The private X server of the tests, started through a stand-in that
// starts, fails or hangs as each case asks: a server is waited for while it
// makes progress, however long that takes, and started again when it ends
// or sticks before naming its display; when none starts, the failure says
// why in the server's own words.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

#include "XvfbServer.h"

namespace {

using namespace std::chrono_literals;

TEST(XvfbServer, WaitsWhileTheServerMakesProgressAndStartsItAgainWhenThatCanHelp) {
  QTemporaryDir dir;
  const std::string once = (dir.path() + QStringLiteral("/failed-once")).toStdString();
  const struct {
    const char* what;
    std::string standIn;
    QString display;                   // empty: no server started
    std::vector<std::string> failure;  // parts of the failure, in order
    std::vector<std::string> notInFailure;
  } cases[] = {
      {"names its display", "display 57", ":57", {}, {}},
      {"names it in two writes", "split", ":42", {}, {}},
      // Five times the stall limit of processor time before a word.
      {"busy far past the stall limit", "busy 1500", ":42", {}, {}},
      {"ends at first, then starts", "fail-once " + once, ":57", {}, {}},
      {"always ends at once",
       "fail (EE) no screens found",
       "",
       {"attempt 1: ended with status 1 before it named its display; its error output:\n"
        "(EE) no screens found\n",
        "attempt 2: ", "attempt 3: ended with status 1"},
       {"attempt 4"}},
      {"hangs", "hang", "", {"attempt 1: made no progress for 300 ms", "attempt 3: made no progress"}, {}},
      {"says something else", "display x", "", {"attempt 1: named no display but said \"x\""}, {"attempt 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qputenv("KITTEST_XVFB_STANDIN", QByteArray::fromStdString(c.standIn));
    kittest::XvfbServer::Options options;
    options.program = QStringLiteral(STANDIN_XVFB_PATH);
    options.stall = 300ms;
    const kittest::XvfbServer server(options);
    EXPECT_TRUE(server.Installed());
    EXPECT_EQ(server.Display(), c.display);
    const std::string failure = server.Failure().toStdString();
    EXPECT_EQ(failure.empty(), !c.display.isEmpty()) << failure;
    std::size_t at = 0;
    for (const std::string& part : c.failure) {
      const std::size_t found = failure.find(part, at);
      ASSERT_NE(found, std::string::npos) << "\"" << part << "\" in\n" << failure;
      at = found + part.size();
    }
    for (const std::string& part : c.notInFailure)
      EXPECT_EQ(failure.find(part), std::string::npos) << failure;
  }
  qunsetenv("KITTEST_XVFB_STANDIN");
}

TEST(XvfbServer, NoProgramIsNoServerAndNoFailure) {
  kittest::XvfbServer::Options options;
  options.program = QStringLiteral("/nonexistent/Xvfb");
  const kittest::XvfbServer server(options);
  EXPECT_FALSE(server.Installed());
  EXPECT_TRUE(server.Display().isEmpty());
  EXPECT_TRUE(server.Failure().isEmpty());
}

}  // namespace
