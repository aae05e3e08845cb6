// A project file that does not open says what is wrong with it: named on
// the command line, the shell's message box shows why before any window,
// a person closes it, and the editor ends with a failure and without its
// window; chosen in the application menu's Open, the message says why and
// the window stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DamagedProjects.h"
#include "EditorFixture.h"
#include "MessageBoxAnswers.h"
#include "Startup.h"

namespace ORV {
namespace {

using namespace ORV::testing;

std::string Message(const std::string& path, const std::string& why) {
  return path + "\n Error file\n" + why;
}

TEST(OpenFailureMessages, ACommandLineProjectThatDoesNotOpenShowsWhyThenTheEditorEnds) {
  EditorFixture f;
  std::vector<std::string> all, said;
  for (const DamagedProject& p : DamagedProjects()) {
    ASSERT_TRUE(WriteFileChecked(f.Path(p.name), p.bytes));
    all.push_back(f.Path(p.name));
    said.push_back(Message(f.Path(p.name), p.why));
  }
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> boxes;  // one a file, each closed before the next
  };
  std::vector<Case> cases;
  for (std::size_t i = 0; i < all.size(); ++i) cases.push_back({{all[i]}, {said[i]}});
  cases.push_back({all, said});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    // As main starts the editor: its window built, not shown yet.
    BoxMessages shell;
    MessageBoxAnswers person;
    const StartupOutcome outcome = OpenCommandLineProjects(c.arguments, f.session, f.progress, shell);
    EXPECT_EQ(person.shown, c.boxes);
    EXPECT_FALSE(outcome.showWindow);
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_FALSE(f.editor->isVisible());
    EXPECT_EQ(f.session.Path(), "");
  }
}

TEST(OpenFailureMessages, OpenInTheMenuSaysWhyAFileDoesNotOpen) {
  for (const DamagedProject& p : DamagedProjects()) {
    SCOPED_TRACE(p.name);
    EditorFixture f;
    ASSERT_TRUE(WriteFileChecked(f.Path(p.name), p.bytes));
    f.OpenFromMenu(f.Path(p.name));
    EXPECT_EQ(f.messages.shown, std::vector<std::string>{Message(f.Path(p.name), p.why)});
    EXPECT_EQ(f.editor->GetTitle(), QStringLiteral("Orvane"));
    EXPECT_EQ(f.session.Recent().Paths(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ORV
