// The kit's top window apart from its close: the system title filter, moves
// and resizes handed to the window-system seam from the caption and each
// border zone, the cursors per zone, maximising and the tool-window form, the
// system menu and the caption's own controls.
#include <gtest/gtest.h>

#include <vector>

#include "ButtonEx.h"
#include "DrawHelpers.h"
#include "Font.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "Popup.h"
#include "RecordingWindowSystem.h"
#include "ShownText.h"
#include "TopWindowEx.h"

namespace GUI_EX {
namespace {

constexpr int kW = 320;
constexpr int kH = 200;

// A shown window of kW x kH whose moves and resizes are recorded.
class TopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetRect(40, 40, kW, kH);
    window.Open();
  }

  kittest::RecordingWindowSystem seam;
  kittest::ScopedWindowSystem scope{seam};
  TopWindowEx window;
  kittest::MouseInput mouse{window};
};

TEST(TopWindowTitle, SystemTitleKeepsOnlyTheAllowedCharacters) {
  struct Case {
    QString title;
    QString system;
  };
  const std::vector<Case> cases = {
      {"Map 12 - Forest*", "Map 12 - Forest*"},
      {"Script: main_loop?", "Script: main_loop?"},
      {"a/b\\c.d(e)[f]", "abcdef"},
      {"(),.!/", ""},
      {"Tab\there\nand there", "Tabhereand there"},
      {QString::fromUtf8("Carte é ß ü 1"), "Carte    1"},
      {QString::fromUtf8("\xEF\xBC\xA1\xEF\xBC\x91"), ""},  // full-width A and 1: not ASCII
      {"", ""},
  };
  for (const Case& c : cases) {
    TopWindowEx w;
    w.SetTitle(c.title);
    EXPECT_EQ(w.windowTitle().toStdString(), c.system.toStdString()) << c.title.toStdString();
    EXPECT_EQ(w.GetTitle().toStdString(), c.title.toStdString()) << "the caption shows the full text";
  }
}

// A title is one line: its start shows, in the caption and in the window
// system's title, whatever its length (a name of mebibytes from a file once
// ended the program: the window system refused so large a title). A title
// wider than the caption shows from after the system-menu button up to the
// buttons at the right; the caption lays out no more of it than its width
// can show.
TEST(TopWindowTitle, ALongTitleShowsItsStartEverywhere) {
  using Op = Upp::RecordingDraw::Op;
  constexpr int kCaption = 300;
  struct Case {
    const char* what;
    QString title;
    qsizetype kept;  // of the title
    int drawnLeft;   // where the caption draws it; -1: centred
  };
  const QString wide(60, QChar('W'));
  const QString huge = QString(qsizetype{4} << 20, QChar('n')) + QStringLiteral(" end");
  const std::vector<Case> cases = {
      {"narrower than the caption", QStringLiteral("Map"), 3, -1},
      {"wider than the caption", wide, wide.size(), 29},
      {"of mebibytes", huge, kWidestLine + 1, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TopWindowEx w;
    w.SetRect(0, 0, kCaption, 200);
    w.SetTitle(c.title);
    w.SyncLayout();
    EXPECT_EQ(w.GetTitle(), c.title.left(c.kept));
    EXPECT_EQ(w.windowTitle(), FilterSystemTitle(c.title.left(c.kept)));
    Upp::RecordingDraw draw;
    w.caption.Paint(draw);
    QString drawn;
    QRect at, clip;
    for (const auto& call : draw.Calls()) {
      if (call.op == Op::Clip) clip = call.rect;
      if (call.op == Op::Text) {
        drawn = call.text;
        at = call.rect;
      }
    }
    EXPECT_TRUE(c.title.startsWith(drawn));
    EXPECT_LE(drawn.size(), kCaption + 1) << "no more than the caption can show";
    const int left =
        c.drawnLeft >= 0 ? c.drawnLeft : kCaption / 2 - GetTextWidth(w.caption.font, c.title) / 2;
    EXPECT_EQ(at.x(), left);
    if (c.drawnLeft >= 0) {
      EXPECT_EQ(clip, QRect(29, 0, w.caption.minimizeButton.GetRect().x() - 4 - 29, w.caption.height))
          << "up to the buttons, not under them";
    }
  }
  // The window's own controls at the caption's left push a wide title on.
  TopWindowEx w;
  w.SetRect(0, 0, kCaption, 200);
  ButtonEx undo;
  undo.SetRect(31, 4, 21, 21);
  w.AddCaptionCtrl(undo);
  w.SetTitle(QString(200, QChar('n')));
  w.SyncLayout();
  Upp::RecordingDraw draw;
  w.caption.Paint(draw);
  for (const auto& call : draw.Drawn())
    if (call.op == Op::Text) {
      EXPECT_EQ(call.rect.x(), 31 + 21 + 4);
    }
}

TEST_F(TopWindow, EachBorderZoneResizesAlongItsEdges) {
  window.Sizeable();
  struct Case {
    const char* zone;
    QPoint at;  // window coordinates
    Qt::Edges edges;
  };
  const std::vector<Case> cases = {
      // The side frames run from under the caption to the window's bottom;
      // their lowest 4 rows are the corners. The bottom frame lies between.
      {"left side", {1, 100}, Qt::LeftEdge},
      {"left, just above the corner", {2, kH - 5}, Qt::LeftEdge},
      {"left corner, top row", {0, kH - 4}, Qt::LeftEdge | Qt::BottomEdge},
      {"left corner, last row", {3, kH - 1}, Qt::LeftEdge | Qt::BottomEdge},
      {"right side", {kW - 2, 60}, Qt::RightEdge},
      {"right corner", {kW - 1, kH - 4}, Qt::RightEdge | Qt::BottomEdge},
      {"bottom, left end", {4, kH - 1}, Qt::BottomEdge},
      {"bottom, middle", {kW / 2, kH - 3}, Qt::BottomEdge},
      {"bottom, right end", {kW - 5, kH - 4}, Qt::BottomEdge},
  };
  for (const Case& c : cases) {
    seam.calls.clear();
    mouse.Press(c.at);
    mouse.Release(c.at);
    mouse.Wait(1000);
    ASSERT_EQ(seam.calls.size(), 1u) << c.zone;
    EXPECT_TRUE(seam.calls[0].resize) << c.zone;
    EXPECT_EQ(seam.calls[0].top, &window) << c.zone;
    EXPECT_EQ(seam.calls[0].edges, c.edges) << c.zone;
  }
}

TEST_F(TopWindow, CursorsPerZone) {
  struct Case {
    const char* zone;
    QPoint at;
    TopWindowExFrame* frame;
    Qt::CursorShape sizeable, fixed;
  };
  const std::vector<Case> cases = {
      {"left side", {1, 100}, &window.leftFrame, Qt::SizeHorCursor, Qt::ArrowCursor},
      {"left corner", {1, kH - 2}, &window.leftFrame, Qt::SizeBDiagCursor, Qt::ArrowCursor},
      {"right side", {kW - 3, 100}, &window.rightFrame, Qt::SizeHorCursor, Qt::ArrowCursor},
      {"right corner", {kW - 3, kH - 3}, &window.rightFrame, Qt::SizeFDiagCursor, Qt::ArrowCursor},
      {"bottom", {kW / 2, kH - 2}, &window.bottomFrame, Qt::SizeVerCursor, Qt::ArrowCursor},
  };
  for (bool sizeable : {true, false}) {
    window.Sizeable(sizeable);
    for (const Case& c : cases) {
      mouse.Move({kW / 2, kH / 2});
      mouse.Move(c.at);
      EXPECT_EQ(c.frame->cursor().shape(), sizeable ? c.sizeable : c.fixed)
          << c.zone << ", sizeable " << sizeable;
    }
  }
}

TEST_F(TopWindow, NoResizeForAFixedOrMaximisedWindow) {
  const QPoint zones[] = {{1, 100}, {1, kH - 2}, {kW - 2, 100}, {kW / 2, kH - 2}};
  for (QPoint at : zones) {
    mouse.Click(at);
  }
  EXPECT_EQ(seam.Resizes(), 0) << "not sizeable";
  window.Sizeable();
  window.ToggleMaximize();
  ASSERT_TRUE(window.IsMaximized());
  EXPECT_FALSE(window.leftFrame.IsShown());
  for (TopWindowExFrame* f : {&window.leftFrame, &window.rightFrame, &window.bottomFrame}) {
    mouse.Click(f->mapTo(&window, QPoint(1, 1)));
    EXPECT_EQ(f->CursorImage(QPoint(1, 1), 0).shape(), Qt::ArrowCursor);
  }
  EXPECT_EQ(seam.Resizes(), 0) << "maximised";
}

TEST_F(TopWindow, TheCaptionMovesAndMaximises) {
  mouse.Click({kW / 2, 10});
  ASSERT_EQ(seam.Moves(), 1);
  EXPECT_EQ(seam.calls[0].top, &window);
  mouse.DoubleClick({kW / 2, 10});
  EXPECT_TRUE(window.IsMaximized());
  EXPECT_FALSE(window.bottomFrame.IsShown());
  const int moves = seam.Moves();
  mouse.Click({kW / 2, 10});
  EXPECT_EQ(seam.Moves(), moves) << "a maximised window does not move";
  mouse.DoubleClick({kW / 2, 10});
  EXPECT_FALSE(window.IsMaximized());
  EXPECT_TRUE(window.bottomFrame.IsShown());
}

TEST_F(TopWindow, ToolWindowForm) {
  window.SetToolWindow(true);
  EXPECT_EQ(window.caption.height, 25);
  EXPECT_EQ(window.GetView().top(), 25);
  EXPECT_FALSE(window.caption.minimizeButton.IsShown());
  EXPECT_FALSE(window.caption.maximizeButton.IsShown());
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  mouse.DoubleClick({kW / 2, 10});
  EXPECT_FALSE(window.IsMaximized()) << "a tool window's caption does not maximise";
  window.SetToolWindow(false);
  EXPECT_EQ(window.GetView().top(), 30);
  EXPECT_TRUE(window.caption.maximizeButton.IsShown());
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::Tool));
}

TEST_F(TopWindow, CaptionButtonsMaximiseAndMinimise) {
  Button2& max = window.caption.maximizeButton;
  mouse.Click(max.mapTo(&window, max.rect().center()));
  EXPECT_TRUE(window.IsMaximized());
  window.RestorePlacement();
  Button2& min = window.caption.minimizeButton;
  mouse.Click(min.mapTo(&window, min.rect().center()));
  EXPECT_TRUE(window.IsMinimized());
}

// A control with a value, to see that restoring the placement leaves it.
class Field : public Upp::Ctrl {
 public:
  void SetData(const Upp::Value& v) override { value = v; }
  Upp::Value GetData() const override { return value; }
  Upp::Value value;
};

TEST_F(TopWindow, SystemMenuRestoreRestoresThePlacementOnly) {
  BarEx bar;
  window.BuildSysMenu(bar);
  std::vector<QString> texts;
  for (const BarEx::Item& item : bar.items) texts.push_back(item.label.text);
  EXPECT_EQ(texts, (std::vector<QString>{"Restore", "Move", "Size", "Minimize", "Maximize", "Close"}));
  Field field;
  window.Add(field);
  field.SetData(5);
  bar.items[4].action();  // Maximize
  ASSERT_TRUE(window.IsMaximized());
  field.SetData(8);
  bar.items[0].action();  // Restore
  EXPECT_FALSE(window.IsMaximized());
  EXPECT_TRUE(window.leftFrame.IsShown());
  EXPECT_EQ(field.GetData(), Upp::Value(8));
  bar.items[3].action();  // Minimize
  ASSERT_TRUE(window.IsMinimized());
  bar.items[0].action();
  EXPECT_FALSE(window.IsMinimized());
  EXPECT_EQ(field.GetData(), Upp::Value(8));
  bar.items[5].action();  // Close
  EXPECT_FALSE(window.IsOpen());
}

TEST_F(TopWindow, TheIconButtonOpensTheSystemMenu) {
  window.SetIcon(QImage(16, 16, QImage::Format_ARGB32));
  Button2& icon = window.caption.sysMenuButton;
  mouse.Click(icon.mapTo(&window, icon.rect().center()));
  auto* menu = dynamic_cast<ContextMenu*>(Upp::GetOpenPopup());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->IsMenuOpen());
  ASSERT_EQ(menu->items.items.size(), 6u);
  kittest::Grab(*menu);  // lays the items out
  kittest::MouseInput menuMouse(*menu);
  menuMouse.Click(menu->items.items[4].label.rect.center());  // "Maximize"
  EXPECT_FALSE(menu->IsMenuOpen());
  EXPECT_TRUE(window.IsMaximized());
}

TEST_F(TopWindow, CaptionControlsTakeTheirOwnClicks) {
  ButtonEx undo;
  int clicks = 0;
  undo.WhenClick = [&] { ++clicks; };
  window.AddCaptionCtrl(undo.LeftPos(31, 21).TopPos(4, 21));
  window.SyncLayout();
  EXPECT_EQ(undo.mapTo(&window, QPoint(0, 0)), QPoint(31, 4));
  mouse.Click({41, 14});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(seam.Moves(), 0) << "a click on a caption control does not move the window";
}

// The caption strip and the borders are cut from the caption image (35 x 50):
// the caption's 30-column ends unscaled in width, its middle from the image's
// centre column; the sides from the rows under the caption, with the bottom
// corners unscaled.
TEST(TopWindowPaint, CaptionAndBordersComeFromTheCaptionImage) {
  using Op = Upp::RecordingDraw::Op;
  struct Case {
    bool tool;
    int height;
  };
  for (const Case& c : {Case{false, 30}, Case{true, 25}}) {
    TopWindowEx w;
    w.SetRect(0, 0, 300, 200);
    w.SetToolWindow(c.tool);
    w.SetTitle("Map");
    w.SyncLayout();
    Upp::RecordingDraw draw;
    w.caption.Paint(draw);
    std::vector<std::pair<QRect, QRect>> images;  // target, source
    QRect text;
    for (const auto& call : draw.Drawn()) {
      if (call.op == Op::Image) images.emplace_back(call.rect, call.src);
      if (call.op == Op::Text) text = call.rect;
    }
    const std::vector<std::pair<QRect, QRect>> expect = {
        {QRect(0, 0, 30, c.height), QRect(0, 0, 30, 30)},
        {QRect(30, 0, 240, c.height), QRect(17, 0, 1, 30)},
        {QRect(270, 0, 30, c.height), QRect(5, 0, 30, 30)},
    };
    EXPECT_EQ(images, expect) << "tool " << c.tool;
    const QFont font = w.caption.font;
    EXPECT_EQ(text.topLeft(),
              QPoint(150 - GetTextWidth(font, "Map") / 2, c.height / 2 - Upp::GetFontHeight(font) / 2));
  }
  TopWindowEx w;
  w.SetRect(0, 0, 300, 200);
  w.SyncLayout();
  struct Border {
    TopWindowExFrame* frame;
    std::vector<std::pair<QRect, QRect>> images;
  };
  const std::vector<Border> borders = {
      {&w.leftFrame, {{QRect(0, 0, 4, 166), QRect(0, 30, 4, 16)}, {QRect(0, 166, 4, 4), QRect(0, 46, 4, 4)}}},
      {&w.rightFrame,
       {{QRect(0, 0, 4, 166), QRect(31, 30, 4, 16)}, {QRect(0, 166, 4, 4), QRect(31, 46, 4, 4)}}},
      {&w.bottomFrame, {{QRect(0, 0, 292, 4), QRect(4, 46, 27, 4)}}},
  };
  for (const Border& b : borders) {
    Upp::RecordingDraw draw;
    b.frame->Paint(draw);
    std::vector<std::pair<QRect, QRect>> images;
    for (const auto& call : draw.Drawn()) images.emplace_back(call.rect, call.src);
    EXPECT_EQ(images, b.images) << "side " << b.frame->side;
  }
}

// A window that keeps a frame of its own as a member and leaves it in the
// chain: by the time the top window's destructor runs that frame is gone, so
// the destructor must not call into it (the sanitizers catch a call into the
// dead object); the top window's own frames are still told they left.
TEST(TopWindowLifetime, DestructorTouchesOnlyItsOwnFrames) {
  struct CountingFrame : Upp::CtrlFrame {
    int* removed = nullptr;
    void FrameLayout(QRect&) override {}
    void FrameAddSize(QSize&) override {}
    void FrameRemove() override { ++*removed; }
  };
  struct Window : TopWindowEx {
    CountingFrame extra;
  };
  int removed = 0;
  {
    Window w;
    w.extra.removed = &removed;
    w.AddFrame(w.extra);
    EXPECT_EQ(w.GetFrameCount(), 5);
  }
  EXPECT_EQ(removed, 0);
}

}  // namespace
}  // namespace GUI_EX
