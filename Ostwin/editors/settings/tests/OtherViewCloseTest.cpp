// The settings window's close protocol and the pages that hand nothing
// back, driven through the shell with the question box answered from a
// script; static names stored as typed; the plug-in page with the real
// "Function" dialog played by real events.
#include <gtest/gtest.h>

#include "ArgumentView.h"
#include "PlugInDeclarations.h"
#include "SettingsWindowFixture.h"
#include "savedformats/GameSettings.h"
#include "savedformats/StaticVariables.h"

namespace ORV {
namespace {

using testing::ClickOn;
using testing::EditCell;

TEST(SettingsWindowClose, TheQuestionIsAskedOnlyWhileModifiedAndDecides) {
  struct Case {
    const char* name;
    testing::Script user;
    std::vector<int> answers;
    std::size_t questions;
    bool stored;
    const char* titleAfter;
  } cases[] = {
      {"Default on a fresh page, then Exit: no question",
       [](OtherView& w) {
         ClickOn(w, w.Tables().KindButton(0));
         ClickOn(w, w.Tables().ExitButton());
       },
       {},
       0,
       false,
       "Game Setting"},
      {"an edit, Exit, Yes: stored",
       [](OtherView& w) {
         EditCell(w, w.Tables().Table(), 1, 1, "800");
         ClickOn(w, w.Tables().ExitButton());
       },
       {Upp::IDYES},
       1,
       true,
       "Game Setting*"},
      {"an edit, caption close, No: dropped",
       [](OtherView& w) {
         EditCell(w, w.Tables().Table(), 1, 1, "800");
         ClickOn(w, w.caption.closeButton);
       },
       {Upp::IDNO},
       1,
       false,
       "Game Setting*"},
      {"an edit, Exit, Cancel keeps the window open; then Save",
       [](OtherView& w) {
         EditCell(w, w.Tables().Table(), 1, 1, "800");
         ClickOn(w, w.Tables().ExitButton());
         EXPECT_TRUE(w.isVisible());
         ClickOn(w, w.Tables().SaveButton());
       },
       {Upp::IDCANCEL},
       1,
       true,
       "Game Setting*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Project p;
    p.answers.assign(c.answers.begin(), c.answers.end());
    QString title;
    const bool stored = p.Open(kOtherGameSetting, [&](OtherView& w) {
      c.user(w);
      title = w.GetTitle();
    });
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(p.Asked().size(), c.questions);
    if (!p.Asked().empty()) {
      EXPECT_EQ(p.Asked()[0], "Confirm: Game Setting has been changed. Save Changes?");
    }
    EXPECT_EQ(title, c.titleAfter);
    const GameSettings kept = *ReadGameSettings(p.project.Other()[kOtherGameSetting]);
    EXPECT_EQ(kept.width, c.stored ? 800 : 640);
  }
}

TEST(SettingsWindowClose, PagesThatStoreNothingLeaveByExitAlone) {
  for (int entry : {kOtherColors, kOtherStatistics, kOtherLanguage}) {
    SCOPED_TRACE(entry);
    testing::Project p;
    p.answers = {Upp::IDYES};
    p.project.OtherEntry(entry) = "left alone";
    const bool stored = p.Open(entry, [&](OtherView& w) {
      EXPECT_EQ(w.Tables().SaveButton().GetParent() != nullptr, entry == kOtherLanguage);
      if (entry == kOtherLanguage) {
        ClickOn(w, w.Tables().KindButton(0));  // Add a language
        EditCell(w, w.Tables().Table(), 0, 0, "English");
        EXPECT_EQ(w.Tables().Table().rows[0][0], "English");
      }
      ClickOn(w, w.Tables().ExitButton());
    });
    // The Language page asks (it was changed); Yes stores its empty entry.
    EXPECT_EQ(stored, entry == kOtherLanguage);
    EXPECT_EQ(p.project.Other()[std::size_t(entry)], entry == kOtherLanguage ? "" : "left alone");
  }
}

TEST(SettingsWindowClose, TheLanguageTableStandsInItsLeftSplitter) {
  OtherView w;
  w.SetKind(kOtherLanguage, "");
  w.show();
  w.SyncLayout();
  const QRect table = w.Tables().Table().GetScreenRect();
  // The page's own area (empty) begins where the splitter ends.
  EXPECT_EQ(table.left(), w.Tables().GetScreenRect().left());
  EXPECT_EQ(table.width(), 150 - GUI_EX::SplitterFrameEx::kGrip);
  EXPECT_EQ(w.Tables().GetScreenView().left(), table.left() + 150);
  EXPECT_EQ(w.Tables().LanguageSplitter().GetDockedSize(), 150);
}

// The page reports nothing of a name the script cannot declare (a keyword,
// a name of spaces): it is stored as typed, and the script's compile error
// at Run names the variable.
TEST(SettingsWindowClose, AStaticNameTheScriptCannotDeclareIsStoredWithoutAWord) {
  for (const char* name : {"while", "   "}) {
    SCOPED_TRACE(name);
    testing::Project p;
    p.project.OtherEntry(kOtherStatic) = WriteStaticVariables({{"score", "0"}});
    EXPECT_TRUE(p.Open(kOtherStatic, [&](OtherView& w) {
      EditCell(w, w.Tables().Table(), 0, 0, name);
      ClickOn(w, w.Tables().SaveButton());
    }));
    EXPECT_EQ(p.messages.shown, std::vector<std::string>{});
    EXPECT_EQ(p.project.Other()[kOtherStatic], WriteStaticVariables({{name, "0"}}));
  }
}

// A row without a name, made with "Add" or by clearing a name in its cell,
// is stored as it stands when "Save" is clicked; nothing is said about it.
TEST(SettingsWindowClose, AStaticVariableWithoutANameIsStoredAsItStands) {
  const struct {
    const char* what;
    testing::Script user;
    std::vector<ScriptVariable> stored;
  } cases[] = {
      {"Add, then Save",
       [](OtherView& w) {
         ClickOn(w, w.Tables().KindButton(0));  // Add
         ClickOn(w, w.Tables().SaveButton());
       },
       {{"score", "0"}, {"", ""}}},
      {"the name cleared in its cell, then Save",
       [](OtherView& w) {
         EditCell(w, w.Tables().Table(), 0, 0, "");
         ClickOn(w, w.Tables().SaveButton());
       },
       {{"", "0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Project p;
    p.project.OtherEntry(kOtherStatic) = WriteStaticVariables({{"score", "0"}});
    EXPECT_TRUE(p.Open(kOtherStatic, [&](OtherView& w) {
      c.user(w);
      EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_EQ(p.messages.shown, std::vector<std::string>{});
    EXPECT_EQ(p.project.Other()[kOtherStatic], WriteStaticVariables(c.stored));
  }
}

TEST(SettingsWindowClose, AStaticCellEditAloneIsAChange) {
  testing::Project p;
  p.answers = {Upp::IDYES};
  p.project.OtherEntry(kOtherStatic) = WriteStaticVariables({{"score", "0"}});
  EXPECT_TRUE(p.Open(kOtherStatic, [](OtherView& w) {
    EditCell(w, w.Tables().Table(), 0, 1, "10");
    ClickOn(w, w.Tables().ExitButton());
  }));
  EXPECT_EQ(p.Asked().size(), 1u);
  EXPECT_EQ(p.project.Other()[kOtherStatic], WriteStaticVariables({{"score", "10"}}));
}

// The dialog as a user fills it: the name, the return type, two arguments
// of which the second is switched to "string".
void FillFunctionDialog(Upp::Ctrl& window) {
  auto& d = dynamic_cast<ArgumentView&>(window);
  d.SyncLayout();
  EXPECT_EQ(d.GetTitle(), "Function");
  ClickOn(d, d.ok);  // an empty name keeps the dialog open
  EXPECT_TRUE(d.isVisible());
  QTest::keyClicks(&d.name.Line(), "abcd");
  d.returnType.SetIndex(1);
  ClickOn(d, d.add);
  ClickOn(d, d.add);
  testing::DoubleClickCell(d, d.arguments, 1, 0);
  ASSERT_TRUE(d.arguments.ChoiceEditor().IsShown());
  d.arguments.ChoiceEditor().SetIndex(1);
  d.arguments.ChoiceEditor().WhenSelect();
  ClickOn(d, d.ok);
}

TEST(SettingsWindowPlugIns, AFunctionEnteredInTheDialogIsStoredAsItsBytes) {
  testing::Project p;
  EXPECT_TRUE(p.Open(
      kOtherPlugIn,
      [](OtherView& w) {
        PlugInView& page = w.PlugIns();
        ClickOn(w, page.Button(2));  // Lib Add
        EditCell(w, page.PlugInList(), 0, 0, "audio");
        ClickOn(w, page.Button(5));  // Function Add, through the dialog
        ASSERT_EQ(page.FunctionList().rows.size(), 1u);
        ClickOn(w, page.Button(0));
      },
      FillFunctionDialog));
  const std::string decl(
      "\x01\x04"
      "abcd\x02\x00\x01",
      9);
  EXPECT_EQ(EncodeDeclaration(*DecodeDeclaration(decl)), decl);
  EXPECT_EQ(p.project.Other()[kOtherPlugIn], WritePlugIns({{"audio", {*DecodeDeclaration(decl)}}}));
}

// A name still being typed belongs to the plug-in it was started on: "Delete"
// ends the edit first, so the plug-in that moves up into the row keeps its
// own name.
TEST(SettingsWindowPlugIns, DeletingWhileANameIsTypedRenamesNoOtherPlugIn) {
  testing::Project p;
  p.project.OtherEntry(kOtherPlugIn) = WritePlugIns({{"audio", {}}, {"net", {}}});
  EXPECT_TRUE(p.Open(kOtherPlugIn, [](OtherView& w) {
    PlugInView& page = w.PlugIns();
    testing::DoubleClickCell(w, page.PlugInList(), 0, 0);
    ASSERT_TRUE(page.PlugInList().TextEditor().IsShown());
    QTest::keyClicks(&page.PlugInList().TextEditor().Line(), "video");
    ClickOn(w, page.Button(3));  // Lib Delete
    ClickOn(w, page.Button(0));  // Save
  }));
  EXPECT_EQ(p.project.Other()[kOtherPlugIn], WritePlugIns({{"net", {}}}));
}

TEST(SettingsWindowPlugIns, RenamingAndEditingADeclarationMarkTheWindowModified) {
  testing::Project p;
  p.project.OtherEntry(kOtherPlugIn) = WritePlugIns({{"audio", {{0, "play", {}}}}});
  p.answers = {Upp::IDNO};
  EXPECT_FALSE(p.Open(
      kOtherPlugIn,
      [](OtherView& w) {
        PlugInView& page = w.PlugIns();
        EditCell(w, page.PlugInList(), 0, 0, "sound");
        EXPECT_TRUE(w.modified);
        w.modified = false;
        testing::DoubleClickCell(w, page.FunctionList(), 0, 0);
        EXPECT_TRUE(w.modified) << "editing a declaration is a change";
        EXPECT_EQ(page.Model().PlugIns()[0].functions[0].name, "playabcd");
        ClickOn(w, page.Button(1));
      },
      [](Upp::Ctrl& window) {
        auto& d = dynamic_cast<ArgumentView&>(window);
        d.SyncLayout();
        EXPECT_EQ(d.name.GetText(), "play");
        QTest::keyClick(&d.name.Line(), Qt::Key_End);
        QTest::keyClicks(&d.name.Line(), "abcd");
        QTest::keyClick(&d.name.Line(), Qt::Key_Return);
      }));
  EXPECT_EQ(p.Asked().size(), 1u);
}

}  // namespace
}  // namespace ORV
