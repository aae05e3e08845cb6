// Names of mebibytes, as only a file can hold them: a project file of a few
// kilobytes whose one item of each kind is named by 4 MiB of letters, opened
// from the editor's command line. Each item's window opens from a
// double-click in the resource pane, as a person opens it; its caption's
// title, the window system's title and every text its controls lay out when
// they paint hold no more of a name than a line can show (the window's own
// and the other items' it lists), and "Save" keeps the whole name. The close
// question asks about the name's start within the screen, and a rename left
// as it was keeps the whole name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ButtonEx.h"
#include "CraftedFiles.h"
#include "EditorSession.h"
#include "PersonSteps.h"
#include "Popup.h"
#include "ScriptView.h"
#include "ShowMessage.h"
#include "ShownText.h"

namespace ORV {
namespace {

namespace fs = std::filesystem;
using namespace ORV::testing;
using K = ResourceKind;
using kittest::ClickOn;

constexpr std::size_t kNameBytes = std::size_t{4} << 20;
// The most of a name a line holds, and what a window lays out at most when
// it paints: far less than one name.
constexpr qsizetype kLine = GUI_EX::kWidestLine + 1;
constexpr std::size_t kMostLaidOut = std::size_t{1} << 14;

// The file: one empty item of each kind, every name 4 MiB of one letter (a
// few KB deflated).
struct LongNamedProject {
  QTemporaryDir dir;
  std::string path = dir.path().toStdString() + "/long.orv";
  LongNamedProject() {
    CraftedProject p;
    p.nameBytes = kNameBytes;
    p.emptyEach = 1;
    std::ofstream(path, std::ios::binary) << ProjectFile(CraftedContainer(p));
  }
};

struct Session {
  LongNamedProject file;
  EditorSession s{MakeEditorFolder(file.dir.path().toStdString(), fs::path(ORVPLAYER_PATH).parent_path()),
                  {file.path}};
  Editor& e = *s.editor;
  Session() { ShowEditor(e); }
};

bool WholeName(std::string_view name) {
  return name.size() == kNameBytes && name.find_first_not_of(name.front()) == std::string_view::npos;
}

// The name of the page's first item.
template <std::size_t... Page>
std::string_view NameOf(const ProjectModel& project, int page, std::index_sequence<Page...>) {
  std::string_view name;
  const auto first = [&](const auto& list) {
    if (!list.empty()) name = list.front().name;
  };
  ((page == int(Page) ? first(project.List<K(Page)>()) : void()), ...);
  return name;
}

std::string_view NameOf(const ProjectModel& project, int page) {
  return NameOf(project, page, std::make_index_sequence<kListKindCount>());
}

// What the window's shown controls lay out when they paint, each painted
// into a recording: the characters of all their texts, and of the longest.
struct LaidOut {
  std::size_t total = 0;
  qsizetype longest = 0;
};

// The window's kit controls and the window itself (Qt's own cast cannot
// tell a control, which declares no meta-object of its own, from a widget).
template <class Control>
std::vector<Control*> ControlsOf(Upp::Ctrl& window) {
  std::vector<Control*> found;
  if (auto* c = dynamic_cast<Control*>(&window)) found.push_back(c);
  for (QWidget* w : window.findChildren<QWidget*>())
    if (auto* c = dynamic_cast<Control*>(w)) found.push_back(c);
  return found;
}

LaidOut TextLaidOut(Upp::Ctrl& window) {
  LaidOut laid;
  for (Upp::Ctrl* c : ControlsOf<Upp::Ctrl>(window)) {
    if (!c->isVisible()) continue;
    Upp::RecordingDraw draw;
    c->Paint(draw);
    for (const Upp::RecordingDraw::Call& call : draw.Calls()) {
      if (call.op != Upp::RecordingDraw::Op::Text) continue;
      laid.total += std::size_t(call.text.size());
      laid.longest = std::max(laid.longest, call.text.size());
    }
  }
  return laid;
}

// The shown button labelled `label`, clicked as a person clicks it.
void ClickButton(Upp::Ctrl& window, const QString& label) {
  for (GUI_EX::ButtonEx* b : ControlsOf<GUI_EX::ButtonEx>(window))
    if (b->isVisible() && b->label.text == label) {
      ClickOn(window, *b);
      return;
    }
  ADD_FAILURE() << "no button " << label.toStdString();
}

// What the person sees of the window once it has settled: its titles, and
// what its controls lay out.
void ExpectABoundedPrefix(GUI_EX::TopWindowEx& window, char letter) {
  QApplication::processEvents();
  EXPECT_FALSE(window.grab().isNull());
  EXPECT_LE(window.GetTitle().size(), kLine) << "the caption's title";
  EXPECT_TRUE(window.GetTitle().startsWith(QString(40, QChar(letter))));
  EXPECT_LE(window.windowTitle().size(), kLine) << "the window system's title";
  const LaidOut laid = TextLaidOut(window);
  EXPECT_LE(laid.longest, window.width() + 1) << "no text is laid out longer than the window shows";
  EXPECT_LE(laid.total, kMostLaidOut);
}

TEST(LongNames, EachItemsWindowShowsTheNamesStartAndSaveKeepsTheWholeName) {
  Session t;
  ASSERT_TRUE(t.s.outcome.showWindow);
  for (int page = 0; page < kListKindCount; ++page) {
    SCOPED_TRACE(KindName(page).toStdString());
    ASSERT_TRUE(WholeName(NameOf(t.s.project, page)));
    ClickPage(t.e, page);
    ModalSteps modal;
    modal.steps.push_back([letter = NameOf(t.s.project, page)[0]](Upp::Ctrl& w) {
      auto& window = static_cast<GUI_EX::TopWindowEx&>(w);
      ExpectABoundedPrefix(window, letter);
      ClickButton(window, QStringLiteral("Save"));
      EXPECT_FALSE(window.IsOpen()) << "the click on Save ends the window";
    });
    ClickItem(t.e, 0, 2);
    EXPECT_TRUE(modal.steps.empty()) << "the double-click opens the item's window";
    EXPECT_TRUE(WholeName(NameOf(t.s.project, page)));
  }
}

// A script changed, then its window closed by the caption's button: the
// question fits the screen, starts with the name and ends with what it asks;
// Yes stores the text under the whole name.
TEST(LongNames, TheCloseQuestionShowsTheNamesStartAndWhatItAsksWithinTheScreen) {
  Session t;
  ClickPage(t.e, PageOf(K::Script));
  ModalSteps modal;
  modal.steps.push_back([&modal](Upp::Ctrl& w) {
    ScriptView& view = As<ScriptView>(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, 2000));
    ClickOn(view, view.pane.editor);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    modal.steps.push_back([](Upp::Ctrl& q) {
      GUI_EX::CShowMessage& box = As<GUI_EX::CShowMessage>(q);
      QApplication::processEvents();
      EXPECT_LE(box.width(), Upp::GetWorkArea(box.geometry().center()).width());
      EXPECT_TRUE(box.message.startsWith(QString(20, QChar('n')))) << box.message.left(40).toStdString();
      EXPECT_TRUE(box.message.endsWith(QStringLiteral(" has been changed. Save Changes?")));
      EXPECT_LE(TextLaidOut(box).longest, box.width() + 1);
      ClickOn(box, box.yes);
    });
    ClickOn(view, view.caption.closeButton);
    EXPECT_EQ(view.GetExitCode(), 1) << "Yes saves";
  });
  ClickItem(t.e, 0, 2);
  EXPECT_TRUE(modal.steps.empty());
  ASSERT_EQ(t.s.project.Scripts().size(), 1u);
  EXPECT_EQ(t.s.project.Scripts()[0].text, "x");
  EXPECT_TRUE(WholeName(t.s.project.Scripts()[0].name));
}

// A double-click on the script's name starts its rename: the field holds the
// start of the name; Enter with nothing changed keeps the whole name, and a
// name typed over it replaces it.
TEST(LongNames, ARenameLeftAsItWasKeepsTheWholeName) {
  Session t;
  ClickPage(t.e, PageOf(K::Script));
  GUI_EX::ListView& list = t.e.pane.List(PageOf(K::Script));
  const auto renameByDoubleClick = [&] {
    const QRect it = list.ItemRect(0);
    const QPoint label = list.GetView().topLeft() + QPoint(it.center().x(), it.bottom() - 12);
    kittest::MouseInput(t.e).DoubleClick(list.mapTo(&t.e, label));
    ASSERT_TRUE(list.renaming) << "the double-click on the name starts a rename";
    EXPECT_LE(list.edit.text().size(), kLine);
    EXPECT_TRUE(list.edit.text().startsWith(QStringLiteral("nnnn")));
  };
  renameByDoubleClick();
  PressKey(t.e, Qt::Key_Return);
  EXPECT_FALSE(list.renaming);
  EXPECT_TRUE(WholeName(t.s.project.Scripts()[0].name));
  renameByDoubleClick();
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hero"));
  PressKey(t.e, Qt::Key_Return);
  EXPECT_EQ(t.s.project.Scripts()[0].name, "hero");
}

}  // namespace
}  // namespace ORV
