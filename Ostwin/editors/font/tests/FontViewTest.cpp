// The font window opened on a project's font item through the shell's
// opener, driven by real clicks and keys: what a new font renders and
// stores, the close protocol, the face kept by name across machines, the
// size field's limits, the character groups and "Other symbols", and a
// picture of the window.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "EditorOpening.h"
#include "FontSettings.h"
#include "FontWindow.h"
#include "GlyphSheet.h"
#include "PixelProbe.h"
#include "seams/Progress.h"
#include "projectfile/ProjectFile.h"
#include "runprojectbuilder.h"
#include "RecordedMessages.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using K = ResourceKind;

// The face list each window gets unless a test passes its own: Sans at 0, Mono at 1, Serif at 2.
const std::vector<QString> kFaces = {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Mono"),
                                     QStringLiteral("Liberation Serif")};

// A project with one font item named serif holding the given settings string, and a factory that
// builds a FontWindow over the given faces; an empty string opens as a new font.
struct FontOpening : EditorOpening {
  explicit FontOpening(std::string settings = {}, std::vector<QString> faces = kFaces) {
    factory.Register(K::Font, [faces](EditorHost&) { return std::make_unique<FontWindow>(faces); });
    FontRecord& font = Append<K::Font>(project, "serif");
    font.settings = std::move(settings);
  }
  // Opens font item 0 and runs the script on its FontView; the result is compared with whether the
  // window stored the item.
  bool Run(const std::function<void(FontView&)>& script) { return Open<FontView>(K::Font, 0, script); }
  const FontRecord& Font() const { return project.Fonts()[0]; }
  // value() throws when the stored string does not decode, so every reading also checks that the
  // blob is well formed.
  FONT::FontSettings Stored() const { return FONT::ReadFontSettings(Font().settings).value(); }
};

// Bold and size 20 are set so loaded values can be told from the defaults; the face name and index
// may disagree with this machine's list.
std::string Blob(const std::string& face, int index) {
  FONT::FontSettings s;
  s.faceName = face;
  s.faceIndex = index;
  s.bold = true;
  s.size = 20;
  return FONT::WriteFontSettings(s);
}

// The sheet's width at a size, as the window measures it.
int SheetWidth(const FontView& v, int size, const std::vector<QString>& rows) {
  // Bold and italic are off, as in every sheet these tests measure.
  return FONT::SheetSize(FONT::SheetFont(v.CurrentFace(), size, false, false), size, rows).width();
}

TEST(FontView, ANewFontRendersTheFourGroupsAndStoresItsDefaults) {
  FontOpening o;
  QString label;
  QImage shown;
  EXPECT_TRUE(o.Run([&](FontView& v) {
    label = v.sheetSize.Label().text;
    shown = v.view.GetImage();
    const int width = SheetWidth(v, 12, FONT::SheetRows({true, true, true, true}, {}));
    // Four rows of 12 pixels give the height 48.
    EXPECT_EQ(label, QStringLiteral("(%1, 48)").arg(width));
    EXPECT_EQ(v.GetTitle(), QStringLiteral("serif"));  // loading marks nothing
    ClickOn(v, v.save);
  }));
  EXPECT_EQ(o.stored, (std::vector<std::pair<K, int>>{{K::Font, 0}}));
  const FONT::FontSettings s = o.Stored();
  EXPECT_EQ(std::tuple(s.bold, s.italic, s.antiAliased, s.size, s.zoom),
            std::tuple(false, false, true, 12, 3));
  // A new font stores the list's first face by name rather than leaving it empty.
  EXPECT_EQ(s.faceName, "Liberation Sans");
  EXPECT_EQ(s.faceIndex, 0);
  // The stored sheet is the shown one with black made transparent.
  const QImage& sheet = o.Font().glyphSheet;
  ASSERT_EQ(sheet.size(), shown.size());
  EXPECT_EQ(sheet.height(), 48);
  int clear = 0, white = 0;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) {
      const QColor c = sheet.pixelColor(x, y);
      clear += c.alpha() == 0;
      white += c == QColor(Qt::white);
      // A pixel white on screen stays white in the store; the counts then show that some pixels
      // became clear and that more stayed white than became clear.
      if (shown.pixelColor(x, y) == QColor(Qt::white)) {
        ASSERT_EQ(c, QColor(Qt::white));
      }
    }
  EXPECT_GT(clear, 0);
  EXPECT_GT(white, clear);
}

TEST(FontView, ClosingAsksOnlyAfterAChange) {
  struct Case {
    const char* what;
    bool change;
    std::vector<int> answers;
    bool stored;
  };
  // Cancel keeps the window open, so that case saves afterwards and is stored after a single
  // question.
  const Case cases[] = {
      {"unchanged exit", false, {}, false},
      {"changed, No", true, {Upp::IDNO}, false},
      {"changed, Yes", true, {Upp::IDYES}, true},
      {"changed, Cancel, then Save", true, {Upp::IDCANCEL}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loaded as bold Mono, so the stored checks show the italic click kept the loaded values.
    FontOpening o(Blob("Liberation Mono", 1));
    const std::string before = o.Font().settings;
    o.answers.assign(c.answers.begin(), c.answers.end());
    const bool stored = o.Run([&](FontView& v) {
      if (c.change) {
        ClickOn(v, v.italic);
        // The click alone adds the star that marks the item as changed.
        EXPECT_EQ(v.GetTitle(), QStringLiteral("serif*"));
      }
      ClickOn(v, v.exit);
      if (c.answers == std::vector<int>{Upp::IDCANCEL}) {
        EXPECT_TRUE(v.isVisible());
        ClickOn(v, v.save);
      }
    });
    EXPECT_EQ(stored, c.stored);
    // One question per scripted answer, and none for an unchanged exit.
    EXPECT_EQ(o.asked, std::vector<QString>(c.answers.size(),
                                            QStringLiteral("serif has been changed. Save Changes?")));
    if (!c.stored) {
      EXPECT_EQ(o.Font().settings, before);
      EXPECT_TRUE(o.stored.empty());
      continue;
    }
    EXPECT_TRUE(o.Stored().italic);
    EXPECT_TRUE(o.Stored().bold);
    // Faces are kept by name, so Mono survives the save.
    EXPECT_EQ(o.Stored().faceName, "Liberation Mono");
  }
}

TEST(FontView, TheFaceIsFoundByItsNameNotItsIndex) {
  struct Case {
    const char* stored;
    int storedIndex;
    std::vector<QString> faces;
    int index;  // on this machine
  };
  // Three cases: the name found at another index; a stored index past a one-face list; and a name
  // absent here, which keeps index -1 yet stays the current face.
  const Case cases[] = {
      {"Liberation Serif", 0, kFaces, 2},
      {"Liberation Serif", 2, {QStringLiteral("Liberation Serif")}, 0},
      {"Nowhere Sans", 1, kFaces, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    FontOpening o(Blob(c.stored, c.storedIndex), c.faces);
    EXPECT_FALSE(o.Run([&](FontView& v) {
      EXPECT_EQ(v.faces.GetIndex(), c.index);
      EXPECT_EQ(v.CurrentFace(), QString::fromLatin1(c.stored));
      // Size 20 comes from the blob, so the settings loaded whatever happened to the face.
      EXPECT_EQ(v.SheetPixelSize(), 20);
      EXPECT_FALSE(v.modified);
      ClickOn(v, v.exit);  // loading changed nothing: no question
    }));
    EXPECT_TRUE(o.asked.empty());
    // Saved again, the name stays whatever this machine has.
    FontOpening again(Blob(c.stored, c.storedIndex), c.faces);
    EXPECT_TRUE(again.Run([&](FontView& v) { ClickOn(v, v.save); }));
    EXPECT_EQ(again.Stored().faceName, c.stored);
    // The index saved is this machine's, -1 for a face it lacks.
    EXPECT_EQ(again.Stored().faceIndex, c.index);
  }
}

TEST(FontView, ATypedFaceNameIsDrawnAndStoredAsTyped) {
  struct Case {
    const char* typed;
    int index;
  };
  for (const Case& c : {Case{"Liberation Mono", 1}, Case{"Typed Nowhere", -1}}) {
    SCOPED_TRACE(c.typed);
    FontOpening o;
    EXPECT_TRUE(o.Run([&](FontView& v) {
      v.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&v, 1000));
      ClickOn(v, v.faces.edit);
      QTest::keyClick(&v.faces.edit, Qt::Key_End);
      // Twenty backspaces from the end clear the starting face, whose name has 15 characters.
      for (int i = 0; i < 20; ++i) QTest::keyClick(&v.faces.edit, Qt::Key_Backspace);
      QTest::keyClicks(&v.faces.edit, QString::fromLatin1(c.typed));
      EXPECT_EQ(v.CurrentFace(), QString::fromLatin1(c.typed));
      // The sheet is redrawn with the typed face at once, even one the system lacks.
      EXPECT_EQ(v.view.GetImage().width(), SheetWidth(v, 12, FONT::SheetRows({true, true, true, true}, {})));
      EXPECT_TRUE(v.modified);
      ClickOn(v, v.save);
    }));
    EXPECT_EQ(o.Stored().faceName, c.typed);
    // A typed name in the list stores its index; any other stores -1.
    EXPECT_EQ(o.Stored().faceIndex, c.index);
  }
}

TEST(FontView, TheSizeStaysWithinThreeAndAHundred) {
  struct Case {
    const char* typed;
    const char* shown;
    int size;
  };
  // Below 3 shows 3 and above 100 shows 100; an emptied field stays empty on screen while the
  // sheet and the store keep the default 12.
  const Case cases[] = {{"2", "3", 3}, {"0", "3", 3}, {"150", "100", 100}, {"40", "40", 40}, {"", "", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FontOpening o;
    EXPECT_TRUE(o.Run([&](FontView& v) {
      v.size.Line().selectAll();
      if (*c.typed)
        QTest::keyClicks(&v.size.Line(), QString::fromLatin1(c.typed));
      else
        QTest::keyClick(&v.size.Line(), Qt::Key_Delete);
      EXPECT_EQ(v.size.GetText(), QString::fromLatin1(c.shown));
      // Four group rows, each size pixels high: 40 gives 160.
      EXPECT_EQ(v.view.GetImage().height(), 4 * c.size);
      ClickOn(v, v.save);
    }));
    EXPECT_EQ(o.Stored().size, c.size);
  }
}

TEST(FontView, WithoutGroupsOrSymbolsTheSheetIsEmpty) {
  FontOpening o;
  EXPECT_TRUE(o.Run([&](FontView& v) {
    // All four groups start on, so one click each turns every one off.
    for (auto& toggle : v.groups) ClickOn(v, toggle);
    EXPECT_EQ(v.sheetSize.Label().text, QStringLiteral("(0, 0)"));
    ClickOn(v, v.save);
  }));
  // No rows give a null sheet in the store too.
  EXPECT_TRUE(o.Font().glyphSheet.isNull());
  EXPECT_EQ(o.Stored().groups, (std::array<bool, 4>{false, false, false, false}));
}

TEST(FontView, OtherSymbolsDropWhatAGroupDrawsWhenLeft) {
  FontOpening o;
  EXPECT_TRUE(o.Run([&](FontView& v) {
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v, 1000));
    ClickOn(v, v.groups[1]);  // a-z off
    ClickOn(v, v.otherSymbols);
    QTest::keyClicks(&v.otherSymbols, QStringLiteral("AZaz"));
    // Kept as typed while the field has focus; the filter runs only when focus leaves.
    EXPECT_EQ(v.otherSymbols.GetText(), QStringLiteral("AZaz"));
    EXPECT_TRUE(v.otherSymbols.HasFocus());
    QTest::keyClick(&v.otherSymbols, Qt::Key_Tab);  // leaves the field
    EXPECT_FALSE(v.otherSymbols.HasFocus());
    EXPECT_EQ(v.otherSymbols.GetText(), QStringLiteral("az"));
    ClickOn(v, v.groups[0]);  // A-Z off does not bring A and Z back
    EXPECT_EQ(v.otherSymbols.GetText(), QStringLiteral("az"));
    // Digits, Other and "az".
    EXPECT_EQ(v.view.GetImage().height(), 3 * 12);
    ClickOn(v, v.save);
  }));
  // Only the filtered text reaches the store.
  EXPECT_EQ(o.Stored().otherSymbols, u"az");
}

// The project file keeps the settings, not the sheet: reopened after a load,
// the window draws the same sheet again from them.
TEST(FontView, AFontSurvivesSaveAndReopen) {
  FontOpening made(Blob("Liberation Serif", 0));
  EXPECT_TRUE(made.Run([&](FontView& v) {
    ClickOn(v, v.italic);
    ClickOn(v, v.groups[2]);
    ClickOn(v, v.save);
  }));
  // The settings and sheet of the first save, the reference after reopening.
  const FontRecord before = made.Font();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath(QStringLiteral("fonts.orv")).toStdString();
  NoProgress progress;
  RecordedMessages messages{Unexpected::Fails};
  ASSERT_EQ(SaveProject(path, made.project, progress, messages), SaveResult::Ok);

  FontOpening reopened;
  ASSERT_EQ(OpenProject(path, reopened.project, progress, messages), OpenResult::Ok);
  EXPECT_EQ(reopened.Font().settings, before.settings);
  // A freshly opened item has no sheet until the window saves it.
  EXPECT_TRUE(reopened.Font().glyphSheet.isNull());
  EXPECT_TRUE(reopened.Run([&](FontView& v) {
    EXPECT_EQ(v.CurrentFace(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(v.italic.pushed);
    EXPECT_FALSE(v.groups[2].pushed);
    // No star: reopening marks nothing as changed.
    EXPECT_EQ(v.GetTitle(), QStringLiteral("serif"));
    ClickOn(v, v.save);
  }));
  EXPECT_EQ(reopened.Font().settings, before.settings);
  // Redrawn from the same settings, the sheet matches the first save's exactly.
  EXPECT_EQ(reopened.Font().glyphSheet, before.glyphSheet);
}

TEST(FontView, LooksLikeAFontEditor) {
  FontOpening o(Blob("Liberation Serif", 2));
  EXPECT_TRUE(o.Run([&](FontView& v) {
    v.resize(760, 420);
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v, 1000));
    ClickOn(v, v.otherSymbols);
    // Neither & nor ? is in any group, so both survive the Tab that leaves the field.
    QTest::keyClicks(&v.otherSymbols, QStringLiteral("&?"));
    QTest::keyClick(&v.otherSymbols, Qt::Key_Tab);
    // Grabbed after the Tab, so the picture shows the reformatted field and its sheet.
    const QImage shot = kittest::Grab(v);
    EXPECT_TRUE(kittest::SavePng(shot, "fontview.png"));
    // The sheet is drawn below the ribbon: white with black glyphs.
    const QPoint sheet = v.view.mapTo(&v, QPoint(0, 0));
    EXPECT_EQ(kittest::PixelHex(shot, sheet.x() + v.view.width() - 30, sheet.y() + v.view.height() - 30),
              "#ffffff");
    ClickOn(v, v.save);
  }));
}

}  // namespace
}  // namespace ORV
