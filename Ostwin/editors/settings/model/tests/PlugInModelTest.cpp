// The plug-in page's lists: its command table, its caps and which edits mark
// the window modified.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlugInModel.h"

namespace ORV {
namespace {

using P = PlugInModel;

// Two plug-ins "one" (functions f, g) and "two" (function h), "one" selected
// with its cursor on g.
P TwoPlugIns() {
  P m;
  EXPECT_TRUE(m.Load(WritePlugIns({{"one", {{0, "f", {}}, {1, "g", {0}}}}, {"two", {{0, "h", {1}}}}})));
  m.Select(0);
  m.SelectFunction(1);
  return m;
}

std::string Shape(const P& m) {
  std::string s;
  for (const PlugIn& p : m.PlugIns()) {
    s += p.name + ":";
    for (const auto& f : p.functions) s += f.name;
    s += " ";
  }
  // Lists each plug-in as name:functions, then "sel selected/cursor". With no selection,
  // FunctionCursor(-1) gives -1.
  return s + "sel " + std::to_string(m.Selected()) + "/" + std::to_string(m.FunctionCursor(m.Selected()));
}

// kAddPlugIn appends a nameless third row because "two" already has a name. kDeleteFunction
// removes g at cursor 1, and the cursor falls back to 0. kDeletePlugIn leaves "two" selected at
// index 0 with its loaded cursor of -1. Commands 2, 6 and 0 change nothing and leave the model
// unmodified.
TEST(PlugInModel, CommandTable) {
  struct Case {
    int command;
    std::string shape;
    bool modified;
  } cases[] = {
      {P::kAddPlugIn, "one:fg two:h : sel 2/-1", true},
      {P::kDeleteFunction, "one:f two:h sel 0/0", true},
      {P::kDeletePlugIn, "two:h sel 0/-1", true},  // the second keeps its functions
      {P::kClearPlugIns, "sel -1/-1", true},
      {P::kClearFunctions, "one: two:h sel 0/-1", true},
      {P::kRefresh, "one:fg two:h sel 0/1", false},
      {P::kShowSelected, "one:fg two:h sel 0/1", false},
      {P::kSave, "one:fg two:h sel 0/1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    P m = TwoPlugIns();
    EXPECT_FALSE(m.Modified());
    m.Action(c.command);
    EXPECT_EQ(Shape(m), c.shape);
    EXPECT_EQ(m.Modified(), c.modified);
  }
}

TEST(PlugInModel, CommandsWithoutSelectionDoNothing) {
  for (int command : {P::kDeleteFunction, P::kDeletePlugIn, P::kClearFunctions}) {
    SCOPED_TRACE(command);
    P m = TwoPlugIns();
    m.Select(-1);
    // Each of these commands needs a selected plug-in, and AddFunction also refuses without one.
    EXPECT_FALSE(m.Action(command));
    EXPECT_FALSE(m.Modified());
    EXPECT_FALSE(m.AddFunction({0, "x", {}}));
  }
}

TEST(PlugInModel, AddTwiceWithoutANameAddsOneRow) {
  P m;
  m.Action(P::kAddPlugIn);
  m.Select(-1);
  // The first add left a nameless last row, so the second add reuses and reselects it instead of
  // appending.
  m.Action(P::kAddPlugIn);
  EXPECT_EQ(m.PlugIns().size(), 1u);
  EXPECT_EQ(m.Selected(), 0);
  ASSERT_TRUE(m.Rename(0, "lib"));
  // Once named, the row no longer counts as reusable, so a new row is appended.
  m.Action(P::kAddPlugIn);
  EXPECT_EQ(m.PlugIns().size(), 2u);
}

TEST(PlugInModel, ButtonStates) {
  P m;
  // The fields in order are libDelete, libClear, fnAdd, fnDelete and fnClear.
  EXPECT_EQ(m.ButtonStates(), (P::Buttons{false, false, false, false, false}));
  m = TwoPlugIns();
  EXPECT_EQ(m.ButtonStates(), (P::Buttons{true, true, true, true, true}));
  m.SelectFunction(-1);
  EXPECT_EQ(m.ButtonStates(), (P::Buttons{true, true, true, false, true}));
  m.Action(P::kClearFunctions);
  EXPECT_EQ(m.ButtonStates(), (P::Buttons{true, true, true, false, false}));
  m.Select(-1);
  // Only libClear stays on, since it depends on there being plug-ins rather than on a selection.
  EXPECT_EQ(m.ButtonStates(), (P::Buttons{false, true, false, false, false}));
}

TEST(PlugInModel, NamesAndArgumentListsFitTheirOneByteLengths) {
  struct Case {
    std::string name;
    std::size_t args;
    bool taken;
  } cases[] = {{"f", 0, true},
               {std::string(255, 'n'), 255, true},
               {std::string(256, 'n'), 0, false},
               {"f", 256, false},
               {"", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name.size() << " bytes, " << c.args << " args");
    P m = TwoPlugIns();
    const FunctionDeclaration decl{1, c.name, std::vector<std::uint8_t>(c.args, 1)};
    // A 255-byte name and 255 arguments are the largest accepted. A 256-byte name, 256 arguments
    // or an empty name is refused by both AddFunction and EditFunction.
    EXPECT_EQ(m.AddFunction(decl), c.taken);
    EXPECT_EQ(m.EditFunction(0, 0, decl), c.taken);
    // Editing function 0 (f) to a different declaration marks the model modified, so the flag
    // follows acceptance.
    EXPECT_EQ(m.Modified(), c.taken);
    // Whatever was taken survives the trip through the entry.
    P back;
    ASSERT_TRUE(back.Load(m.Store()));
    EXPECT_EQ(back.PlugIns(), m.PlugIns());
  }
  P m = TwoPlugIns();
  EXPECT_TRUE(m.Rename(1, std::string(255, 'p')));
  EXPECT_FALSE(m.Rename(1, std::string(256, 'p')));
  EXPECT_EQ(m.PlugIns()[1].name.size(), 255u);
}

TEST(PlugInModel, RenamingAndEditingMarkModifiedOnlyWhenSomethingChanges) {
  P m = TwoPlugIns();
  EXPECT_TRUE(m.Rename(0, "one"));
  EXPECT_TRUE(m.EditFunction(0, 1, {1, "g", {0}}));
  // The same name and the same declaration both succeed without marking the model modified.
  EXPECT_FALSE(m.Modified());
  EXPECT_TRUE(m.Rename(0, "uno"));
  EXPECT_TRUE(m.Modified());
  m.ClearModified();
  EXPECT_TRUE(m.EditFunction(0, 1, {0, "g", {0, 1}}));
  EXPECT_TRUE(m.Modified());
  // Plug-in 0 has only two functions, so index 2 is refused.
  EXPECT_FALSE(m.EditFunction(0, 2, {0, "g", {}}));
}

TEST(PlugInModel, DamagedEntryAppendsWhatWasReadable) {
  P m = TwoPlugIns();
  const std::string before = m.Store();
  // An empty entry loads whole and appends nothing.
  EXPECT_TRUE(m.Load(""));
  EXPECT_EQ(m.Store(), before);
  // "one" with a declaration cut short: the name is kept, the cut
  // declaration is not.
  EXPECT_FALSE(m.Load(std::string("\x01\x00\x03one\x01\x00\x05\x00\x01", 11)));
  // Load appends, so the readable plug-in follows the two already there.
  ASSERT_EQ(m.PlugIns().size(), 3u);
  EXPECT_EQ(m.PlugIns()[2], (PlugIn{"one", {}}));
}

}  // namespace
}  // namespace ORV
