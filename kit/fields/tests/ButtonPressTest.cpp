// The press every kit button shares, driven by the mouse and the keys as a
// person uses them: hover, press, drag out and back, release inside or
// outside, Enter on a focused button. For each button the table gives what
// it shows after each step (the skin image under the test skin, or the
// colour of Button2's image) and how many clicks it has made by then.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Button2.h"
#include "ButtonEx.h"
#include "ButtonOptionEx.h"
#include "MouseInput.h"
#include "OptionEx.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using kittest::Host;
using kittest::MouseInput;
using S = GUI_EX_O2010B;

const QRect kPlace(20, 20, 80, 24);
const QPoint kIn(60, 32);
const QPoint kOut(200, 150);

enum Step { kHover, kPress, kDragOut, kDragIn, kRelease, kLeave, kEnter };

const char* StepName(Step s) {
  const char* names[] = {"hover", "press", "drag out", "drag in", "release", "leave", "Enter"};
  return names[s];
}

// Solid 10 x 10 images for Button2: red normal, green hot, blue pressed.
QImage Solid(QColor c) {
  QImage img(10, 10, QImage::Format_RGBA8888);
  img.fill(c);
  return img;
}
constexpr int kRed = 1000, kGreen = 1001, kBlue = 1002;

// One button under test: made, placed, and read back as what it shows.
struct Subject {
  std::unique_ptr<Upp::Ctrl> ctrl;
  std::function<int(const QImage&)> shows;
};

Subject Make(const std::string& kind, int& clicks) {
  Subject s;
  const auto corner = [](const QImage& img) { return kittest::SkinAt(img, kPlace.x() + 1, kPlace.y() + 1); };
  if (kind == "push" || kind == "toggle off" || kind == "toggle on") {
    std::unique_ptr<ButtonEx> b;
    if (kind == "push") {
      b = std::make_unique<ButtonEx>();
    } else {
      b = std::make_unique<ButtonOptionEx>();
      b->pushed = kind == "toggle on";
    }
    b->WhenClick = [&clicks] { ++clicks; };
    s.ctrl = std::move(b);
    s.shows = corner;
  } else if (kind == "image") {
    auto b = std::make_unique<Button2>();
    b->SetImages(Solid(Qt::red), Solid(Qt::green), Solid(Qt::blue));
    b->WhenClick = [&clicks] { ++clicks; };
    s.ctrl = std::move(b);
    s.shows = [](const QImage& img) {
      const QColor c = img.pixel(kPlace.center());
      return c == QColor(Qt::red)     ? kRed
             : c == QColor(Qt::green) ? kGreen
             : c == QColor(Qt::blue)  ? kBlue
                                      : -1;
    };
  } else {
    auto o = std::make_unique<OptionEx>();
    o->checked = kind == "option on";
    o->WhenChange = [&clicks] { ++clicks; };
    s.ctrl = std::move(o);
    // The box sits at x 1, centred in the height.
    s.shows = [](const QImage& img) { return kittest::SkinAt(img, kPlace.x() + 7, kPlace.center().y()); };
  }
  return s;
}

struct Seen {
  int image;
  int clicks;
};

struct Case {
  const char* kind;
  bool active;  // the window is the active one: a button may take the focus
  std::vector<Step> steps;
  std::vector<Seen> seen;  // after each step
};

TEST(ButtonPressTest, OnlyAPressReleasedInsideClicksAndEveryStepShowsItsState) {
  TestSkinScope skin;
  const int N1 = S::I_BUTTON_NORMAL1, N2 = S::I_BUTTON_NORMAL2;
  const std::vector<Step> outAndBack = {kHover, kPress,   kDragOut, kRelease, kHover,
                                        kPress, kDragOut, kDragIn,  kRelease};
  const std::vector<Step> clickThenEnter = {kHover, kPress, kRelease, kLeave, kEnter};
  // Outside the active window no button holds the focus, so the normal
  // look shows hot and pushed. The mouse leaves nothing while a button holds
  // it: released outside, a button stays hot until the mouse moves on.
  const Case cases[] = {
      {"push",
       false,
       outAndBack,
       {{N1, 0}, {N2, 0}, {N2, 0}, {N1, 0}, {N1, 0}, {N2, 0}, {N2, 0}, {N2, 0}, {N1, 1}}},
      // In the active window the press gives the focus, which the normal look
      // shows over every other state; Enter clicks the focused button.
      {"push", true, clickThenEnter, {{N1, 0}, {N1, 0}, {N1, 1}, {N1, 1}, {N1, 2}}},
      {"toggle off",
       false,
       outAndBack,
       {{N1, 0}, {N2, 0}, {N2, 0}, {N1, 0}, {N1, 0}, {N2, 0}, {N2, 0}, {N2, 0}, {N2, 1}}},
      // On, the pushed image stands over the hot one; a press shows it off.
      {"toggle on",
       false,
       outAndBack,
       {{N2, 0}, {N1, 0}, {N1, 0}, {N2, 0}, {N2, 0}, {N1, 0}, {N1, 0}, {N1, 0}, {N1, 1}}},
      // Enter on a focused toggle runs its click without turning it.
      {"toggle off", true, clickThenEnter, {{N1, 0}, {N1, 0}, {N1, 1}, {N1, 1}, {N1, 2}}},
      {"image",
       false,
       outAndBack,
       {{kGreen, 0},
        {kBlue, 0},
        {kBlue, 0},
        {kGreen, 0},
        {kGreen, 0},
        {kBlue, 0},
        {kBlue, 0},
        {kBlue, 0},
        {kGreen, 1}}},
      {"option off",
       false,
       outAndBack,
       {{S::I_O1, 0},
        {S::I_O2, 0},
        {S::I_O2, 0},
        {S::I_O1, 0},
        {S::I_O1, 0},
        {S::I_O2, 0},
        {S::I_O2, 0},
        {S::I_O2, 0},
        {S::I_O4, 1}}},
      // Enter toggles a focused option.
      {"option on",
       true,
       clickThenEnter,
       {{S::I_O4, 0}, {S::I_O5, 0}, {S::I_O1, 1}, {S::I_O0, 1}, {S::I_O3, 2}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.steps.size(), c.seen.size()) << c.kind;
    int clicks = 0;
    Host host;
    Subject s = Make(c.kind, clicks);
    host.Place(*s.ctrl, kPlace);
    if (c.active) {
      ASSERT_TRUE(host.Activate());
    }
    MouseInput in(host);
    in.Move(QPoint(5, 5));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      switch (c.steps[i]) {
        case kHover:
        case kDragIn:
          in.Move(kIn);
          break;
        case kPress:
          in.Press(kIn);
          break;
        case kDragOut:
          in.Move(kOut);
          break;
        case kRelease:
          in.Release(c.steps[i - 1] == kDragOut ? kOut : kIn);
          break;
        case kLeave:
          in.Move(QPoint(5, 5));
          break;
        case kEnter:
          QTest::keyClick(s.ctrl.get(), Qt::Key_Return);
          break;
      }
      const std::string where =
          std::string(c.kind) + ", step " + std::to_string(i) + " " + StepName(c.steps[i]);
      EXPECT_EQ(s.shows(kittest::Grab(host)), c.seen[i].image) << where;
      EXPECT_EQ(clicks, c.seen[i].clicks) << where;
    }
    EXPECT_FALSE(s.ctrl->HasCapture()) << c.kind;
  }
}

}  // namespace
}  // namespace GUI_EX
