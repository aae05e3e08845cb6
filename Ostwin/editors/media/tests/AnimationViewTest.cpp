// The animation window opened through the shell's opener on a project's
// animation item, driven by clicks and drags: the sprite and frame lists,
// placing, selecting, rotating and stacking bodies, what marks the window
// modified, the time line, what "Save" stores, and a picture of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "AnimationWindow.h"
#include "DrawHelpers.h"
#include "EditorOpening.h"
#include "PixelProbe.h"
#include "RibbonClicks.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using K = ResourceKind;

// 20 x 20, transparent on the left half, red on the right.
QImage HalfFrame() {
  QImage img = Filled(20, 20, QColor(200, 30, 30));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 10; ++x) img.setPixelColor(x, y, QColor(0, 0, 0, 0));
  return img;
}

struct AnimationOpening : EditorOpening {
  explicit AnimationOpening(bool withSprites = true) {
    factory.Register(K::Animation, MakerOf<AnimationWindow>());
    if (withSprites) {
      AddSprite(project, "hero", {HalfFrame(), Filled(20, 20, QColor(30, 30, 200))});
      AddSprite(project, "ghost", {});
      AddSprite(project, "block", {Filled(30, 10, QColor(30, 160, 30))});
    }
    Append<K::Animation>(project, "walk").data = "anim";
  }
  bool Run(const std::function<void(AnimationView&)>& script) {
    return Open<AnimationView>(K::Animation, 0, script);
  }
};

// An entry of a drop-down list of the window picked as a person picks it: a
// click on the box opens its list, a click on the entry's row picks it.
void AnimationPick(AnimationView& v, GUI_EX::DropListEx& box, int row) {
  box.list.fadeMs = 0;
  ClickOn(v, box);
  ASSERT_TRUE(box.list.open) << "the click opens the list";
  kittest::MouseInput list(box.list);
  const QPoint at(40, 2 + row * GUI_EX::DropListPopUp::kRowCy + 15);
  list.Move(at);
  list.Click(at);
}

// Points on the canvas, given in the canvas's own coordinates.
struct Canvas {
  AnimationView& v;
  kittest::MouseInput mouse{v};
  QPoint At(QPoint p) const { return v.GetView().topLeft() + p; }
  void Click(QPoint p) { mouse.Click(At(p)); }
  void Drag(QPoint from, QPoint to) {
    mouse.Press(At(from));
    mouse.Move(At((from + to) / 2));
    mouse.Move(At(to));
    mouse.Release(At(to));
  }
  void AddBody(QPoint p) {
    ClickOn(v, v.addBody);
    Click(p);
  }
};

TEST(AnimationView, AProjectWithoutSpritesOffersNothingToPlace) {
  AnimationOpening o(false);
  EXPECT_TRUE(o.Run([&](AnimationView& v) {
    EXPECT_FALSE(v.sprites.IsEnabled());
    EXPECT_FALSE(v.frames.IsEnabled());
    EXPECT_FALSE(v.addBody.IsEnabled());
    EXPECT_EQ(v.sprites.GetText(), QStringLiteral("(null)"));
    EXPECT_EQ(v.frames.GetText(), QStringLiteral("(null)"));
    ClickOn(v, v.addBody);
    Canvas{v}.Click({40, 40});
    EXPECT_TRUE(v.model.bodies.empty());
    ClickOn(v, v.save);
  }));
  EXPECT_EQ(o.project.Animations()[0].data, "anim");
  EXPECT_EQ(o.stored.size(), 1u);
}

// The window shows nothing of an animation's data: "Save" after placing a
// body stores the item with the data it carried.
TEST(AnimationView, SaveKeepsTheDataTheWindowDoesNotShow) {
  AnimationOpening o;
  EXPECT_TRUE(o.Run([&](AnimationView& v) {
    Canvas{v}.AddBody({40, 40});
    ASSERT_EQ(v.model.bodies.size(), 1u);
    ClickOn(v, v.save);
  }));
  EXPECT_EQ(o.project.Animations()[0].data, "anim");
  EXPECT_EQ(o.stored.size(), 1u);
}

TEST(AnimationView, ASpriteWithoutFramesCannotBePlaced) {
  AnimationOpening o;
  EXPECT_FALSE(o.Run([&](AnimationView& v) {
    EXPECT_EQ(v.sprites.GetText(), QStringLiteral("hero"));
    EXPECT_EQ(v.frames.GetText(), QStringLiteral("frame0"));
    EXPECT_EQ(v.frames.GetCount(), 2);
    EXPECT_TRUE(v.addBody.IsEnabled());
    AnimationPick(v, v.sprites, 1);
    EXPECT_EQ(v.sprites.GetText(), QStringLiteral("ghost"));
    EXPECT_FALSE(v.frames.IsEnabled());
    EXPECT_FALSE(v.addBody.IsEnabled());
    EXPECT_EQ(v.frames.GetText(), QStringLiteral("(null)"));
    // An empty frame list names no frame: its box opens nothing, and the
    // disabled "Add" arms nothing.
    ClickOn(v, v.frames);
    EXPECT_FALSE(v.frames.list.open);
    ClickOn(v, v.addBody);
    EXPECT_FALSE(v.addMode);
    AnimationPick(v, v.sprites, 2);
    EXPECT_TRUE(v.addBody.IsEnabled());
    EXPECT_EQ(v.preview.image.size(), QSize(30, 10));
    ClickOn(v, v.exit);
    EXPECT_FALSE(v.IsOpen()) << "Exit closes the window";
  }));
  EXPECT_TRUE(o.asked.empty());
  EXPECT_EQ(o.project.Animations()[0].data, "anim");
}

TEST(AnimationView, ClicksSelectTheTopmostOpaqueBody) {
  struct Case {
    bool fullSelect;
    QPoint click;
    int selected;
  };
  // The solid frame 1 at (40, 40) lies under the half-transparent frame 0 at
  // (40, 40); the second half-transparent body at (100, 40) has nothing below.
  const Case cases[] = {
      {false, {45, 50}, 0},   {false, {55, 50}, 1}, {true, {45, 50}, 1},
      {false, {105, 50}, -1}, {true, {105, 50}, 2}, {false, {200, 200}, -1},
  };
  for (const Case& c : cases) {
    AnimationOpening o;
    EXPECT_FALSE(o.Run([&](AnimationView& v) {
      Canvas canvas{v};
      AnimationPick(v, v.frames, 1);
      canvas.AddBody({40, 40});
      AnimationPick(v, v.frames, 0);
      canvas.AddBody({40, 40});
      canvas.AddBody({100, 40});
      ASSERT_EQ(v.model.bodies.size(), 3u);
      if (c.fullSelect) {
        ClickTab(v, v.ribbon, 2);
        ClickOn(v, v.fullSelect);
        EXPECT_FALSE(v.collisionCheck);
      }
      canvas.Click(c.click);
      EXPECT_EQ(v.model.selected, c.selected) << c.click.x() << " full " << c.fullSelect;
      v.modified = false;
      if (c.fullSelect) ClickTab(v, v.ribbon, 0);  // "Exit" is on the first tab
      ClickOn(v, v.exit);
      EXPECT_FALSE(v.IsOpen()) << "Exit closes the window";
    }));
  }
}

TEST(AnimationView, DraggingMovesOrTurnsTheBody) {
  AnimationOpening o;
  EXPECT_FALSE(o.Run([&](AnimationView& v) {
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v, 1000));
    Canvas canvas{v};
    canvas.AddBody({40, 40});
    canvas.Drag({55, 45}, {75, 95});  // Move: by the mouse's way
    EXPECT_EQ(QPoint(v.model.bodies[0].x, v.model.bodies[0].y), QPoint(60, 90));
    ClickOn(v, v.rotateTool);
    EXPECT_FALSE(v.moveTool.pushed);
    EXPECT_EQ(v.tool, AnimationView::kToolRotate);
    canvas.Drag({75, 95}, {60, 20});  // straight above the corner
    EXPECT_EQ(v.model.bodies[0].angle, -90.f);
    EXPECT_EQ(QPoint(v.model.bodies[0].x, v.model.bodies[0].y), QPoint(60, 90));
    canvas.Drag({75, 95}, {10, 90});  // to the left
    EXPECT_EQ(v.model.bodies[0].angle, -180.f);
    ClickOn(v, v.scaleTool);
    canvas.Drag({75, 95}, {200, 200});
    EXPECT_EQ(v.model.bodies[0].angle, -180.f);
    EXPECT_EQ(v.model.bodies[0].width, 20);
    // None of it counts as a change.
    EXPECT_FALSE(v.modified);
    // Delete reaches the canvas through the focus, even from the sprite list
    // that had it (a list takes every key it is given).
    AnimationPick(v, v.sprites, 0);  // the same sprite again
    ASSERT_TRUE(v.sprites.HasFocus());
    canvas.Click({75, 95});
    EXPECT_EQ(v.model.selected, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_TRUE(v.model.bodies.empty());
    EXPECT_EQ(v.model.selected, -1);
    EXPECT_TRUE(Upp::Ctrl::DispatchKey(Upp::K_DELETE));  // handled with nothing selected too
    EXPECT_FALSE(v.modified);
    ClickOn(v, v.exit);
    EXPECT_FALSE(v.IsOpen()) << "Exit closes the window";
  }));
  EXPECT_TRUE(o.asked.empty());
}

TEST(AnimationView, MoveToFrontSwapsTheFirstBodyWithTheLast) {
  AnimationOpening o;
  EXPECT_FALSE(o.Run([&](AnimationView& v) {
    Canvas canvas{v};
    for (int x : {40, 80, 120}) canvas.AddBody({x, 40});
    canvas.Click({55, 50});
    EXPECT_EQ(v.model.selected, 0);
    ClickTab(v, v.ribbon, 1);
    ClickOn(v, v.moveToFront);
    EXPECT_EQ(v.model.bodies[0].x, 120);
    EXPECT_EQ(v.model.bodies[1].x, 80);
    EXPECT_EQ(v.model.bodies[2].x, 40);
    EXPECT_EQ(v.model.selected, 2);
    ClickOn(v, v.moveToBack);
    EXPECT_EQ(v.model.bodies[0].x, 40);
    EXPECT_EQ(v.model.selected, 0);
    ClickOn(v, v.moveToBack);
    EXPECT_EQ(v.model.selected, 0);
    ClickTab(v, v.ribbon, 0);
    ClickOn(v, v.exit);
    EXPECT_FALSE(v.IsOpen()) << "Exit closes the window";
  }));
}

TEST(AnimationView, ChoosingAFrameIsTheOneChangeThatAsks) {
  struct Case {
    int answer;
    bool stored;
  };
  for (const Case& c : {Case{Upp::IDNO, false}, Case{Upp::IDYES, true}}) {
    AnimationOpening o;
    o.answers = {c.answer};
    EXPECT_EQ(o.Run([&](AnimationView& v) {
      AnimationPick(v, v.frames, 1);
      EXPECT_TRUE(v.modified);
      EXPECT_EQ(v.GetTitle(), QStringLiteral("walk*"));
      EXPECT_EQ(v.preview.image.pixelColor(5, 5), QColor(30, 30, 200));
      ClickOn(v, v.exit);
      EXPECT_FALSE(v.IsOpen()) << "Exit closes the window";
    }),
              c.stored);
    EXPECT_EQ(o.asked, std::vector<QString>{QStringLiteral("walk has been changed. Save Changes?")});
    EXPECT_EQ(o.project.Animations()[0].data, "anim");
  }
}

TEST(AnimationView, TheTimeLineFollowsThePress) {
  AnimationOpening o;
  EXPECT_FALSE(o.Run([&](AnimationView& v) {
    kittest::MouseInput mouse(v);
    const QPoint line = v.timeLine.mapTo(&v, QPoint(0, 0));
    mouse.Click(line + QPoint(31, 40));
    EXPECT_EQ(v.timeLine.current, 2);
    mouse.Press(line + QPoint(3, 40));
    EXPECT_EQ(v.timeLine.current, 0);
    mouse.Move(line + QPoint(15 + 8 * 12 + 3, 40));
    EXPECT_EQ(v.timeLine.current, 12);
    mouse.Release(line + QPoint(15 + 8 * 12 + 3, 40));
    EXPECT_FALSE(v.modified);
    ClickOn(v, v.exit);
    EXPECT_FALSE(v.IsOpen()) << "Exit closes the window";
  }));
}

// A sprite whose first frame is far wider than the list's rows: its row
// shows the picture at the row's size and the whole name right after it
// (the name once started after the frame's full width, out of sight).
TEST(AnimationView, ASpriteWiderThanTheListShowsItsNameBesideItsPicture) {
  AnimationOpening o(false);
  const QColor blue(30, 30, 200);
  AddSprite(o.project, "castle", {Filled(400, 100, blue)});
  EXPECT_FALSE(o.Run([&](AnimationView& v) {
    GUI_EX::DropListEx& box = v.sprites;
    box.list.fadeMs = 0;
    ClickOn(v, box);
    ASSERT_TRUE(box.list.open) << "the click opens the list";
    const QImage list = kittest::Grab(box.list);
    EXPECT_TRUE(kittest::SavePng(list, "animationview_wide_sprite.png"));
    // The picture fitted into the row, 26 wide, from 4 on (the list's
    // border is 2 wide); the name's dark glyphs after it.
    const int row = 2 + GUI_EX::DropListPopUp::kRowCy / 2;
    EXPECT_EQ(kittest::PixelHex(list, 2 + 4 + 13, row), kittest::Hex(blue));
    const int nameWidth = GUI_EX::GetTextWidth(box.list.items[0].font, QStringLiteral("castle"));
    ASSERT_LT(2 + 30 + nameWidth, list.width());
    int ink = 0;
    for (int x = 2 + 30; x < 2 + 30 + nameWidth; ++x)
      for (int y = 2; y < 2 + GUI_EX::DropListPopUp::kRowCy; ++y)
        ink += list.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(ink, 20) << "the name shows beside the picture";
    QTest::keyClick(&box.list, Qt::Key_Escape);
    ClickOn(v, v.exit);
  }));
}

TEST(AnimationView, LooksLikeAnAnimationEditor) {
  AnimationOpening o;
  EXPECT_FALSE(o.Run([&](AnimationView& v) {
    Canvas canvas{v};
    canvas.AddBody({40, 40});
    AnimationPick(v, v.frames, 1);
    canvas.AddBody({90, 50});
    ClickOn(v, v.rotateTool);
    canvas.Drag({100, 60}, {90, 0});
    canvas.Click({100, 55});
    const QImage shot = kittest::Grab(v);
    EXPECT_TRUE(kittest::SavePng(shot, "animationview.png"));
    const QPoint c = v.GetView().topLeft();
    EXPECT_EQ(kittest::PixelHex(shot, c.x() + 1, c.y() + 1), "#646464");    // the dark square at (0, 0)
    EXPECT_EQ(kittest::PixelHex(shot, c.x() + 17, c.y() + 1), "#c8c8c8");   // the light one beside it
    EXPECT_EQ(kittest::PixelHex(shot, c.x() + 55, c.y() + 50), "#c81e1e");  // the red half of the first body
    for (int tab : {1, 2}) {
      ClickTab(v, v.ribbon, tab);
      EXPECT_TRUE(kittest::SavePng(kittest::Grab(v), "animationview_tab" + std::to_string(tab) + ".png"));
    }
    ClickTab(v, v.ribbon, 0);
    v.modified = false;
    ClickOn(v, v.exit);
    EXPECT_FALSE(v.IsOpen()) << "Exit closes the window";
  }));
}

}  // namespace
}  // namespace ORV
