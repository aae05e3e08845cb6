// Push, toggle and image buttons: which skin image each look draws in each
// state, clicks by where the button is released, Enter, the disabled button,
// the stored byte of a toggle and the minimum size.
#include <gtest/gtest.h>

#include "Button2.h"
#include "ButtonEx.h"
#include "ButtonOptionEx.h"
#include "MouseInput.h"
#include "SkinProbe.h"
#include "bytestream.h"

namespace GUI_EX {
namespace {

using kittest::Host;
using kittest::MouseInput;
using kittest::SkinAt;

// kButton covers pixels 10 to 89 across and 10 to 33 down; kInside is a point well inside it, so
// hover and press land on the button whatever its look.
const QRect kButton(10, 10, 80, 24);
const QPoint kInside(50, 22);

// Normal, Hot and Pushed come from mouse input alone; Focused needs the host window active first,
// and Disabled is set on the button before the pointer is moved and pressed.
enum class State { Normal, Hot, Pushed, Focused, Disabled };

struct LookCase {
  const char* look;
  State state;
  int image;  // skin index at the button's corner, -1 for none
};

TEST(ButtonTest, EachLookDrawsItsImageForEachState) {
  GUI_EX::TestSkinScope skin;
  using I = GUI_EX_O2010B;
  // A -1 means the probe finds no skin image at the corner. Flat and ribbon looks draw nothing at
  // rest, and no look draws an image when disabled. Focused is checked only for the normal look,
  // where it is expected to draw the same image as Hot.
  const LookCase cases[] = {
      {"normal", State::Normal, I::I_BUTTON_NORMAL0},
      {"normal", State::Hot, I::I_BUTTON_NORMAL1},
      {"normal", State::Pushed, I::I_BUTTON_NORMAL2},
      {"normal", State::Focused, I::I_BUTTON_NORMAL1},
      {"normal", State::Disabled, -1},
      {"flat", State::Normal, -1},
      {"flat", State::Hot, I::I_BUTTON_NORMAL1},
      {"flat", State::Pushed, I::I_BUTTON_NORMAL2},
      {"flat", State::Disabled, -1},
      {"ribbon", State::Normal, -1},
      {"ribbon", State::Hot, I::I_RBUTTON0},
      {"ribbon", State::Pushed, I::I_RBUTTON1},
      {"ribbon", State::Disabled, -1},
  };
  for (const LookCase& c : cases) {
    // Each case builds its own host and button, so hover, press or focus from one case cannot
    // carry into the next.
    Host host;
    ButtonEx b;
    const std::string look = c.look;
    // Any look text other than "normal" or "flat" maps to Ribbon.
    b.look = look == "normal" ? ButtonEx::Look::Normal
             : look == "flat" ? ButtonEx::Look::Flat
                              : ButtonEx::Look::Ribbon;
    host.Place(b, kButton);
    MouseInput in(host);
    switch (c.state) {
      case State::Normal:
        break;
      case State::Hot:
        in.Move(kInside);
        break;
      case State::Pushed:
        // A press with no release leaves the button held, which is what the pushed image and
        // ShowsPushed are checked against.
        in.Press(kInside);
        break;
      case State::Focused:
        ASSERT_TRUE(host.Activate());
        ASSERT_TRUE(b.SetFocus());
        break;
      case State::Disabled:
        // The disabled button is still hovered and pressed, so the checks show that neither input
        // gives it an image or a pushed state.
        b.Disable();
        in.Move(kInside);
        in.Press(kInside);
        break;
    }
    const QImage img = kittest::Grab(host);
    // The probe reads (11, 11), one pixel inside the button's top-left corner. The look and the
    // state number are streamed so a failure names its case.
    EXPECT_EQ(SkinAt(img, kButton.x() + 1, kButton.y() + 1), c.image) << c.look << " state " << int(c.state);
    // ShowsPushed is expected only for a held press; focus and hover must not count as pushed.
    EXPECT_EQ(b.ShowsPushed(), c.state == State::Pushed) << c.look << " state " << int(c.state);
  }
}

struct ClickCase {
  const char* name;
  bool toggle;
  // The starting value of pushed, used only by the toggle cases.
  bool startOn;
  bool disabled;
  QPoint press, release;
  int clicks;
  bool pushedAfter;
};

TEST(ButtonTest, ClickRunsOnlyOnReleaseStrictlyInside) {
  // right is 90, the first column past the button's last pixel (89). A release there is expected
  // to count as outside, like one on the left edge at 10, while 11 counts as inside.
  const int right = kButton.x() + kButton.width();
  const ClickCase cases[] = {
      {"push: press and release inside", false, false, false, kInside, kInside, 1, false},
      {"push: release outside", false, false, false, kInside, {200, 100}, 0, false},
      {"push: release on the left border", false, false, false, kInside, {kButton.x(), 22}, 0, false},
      {"push: release on the right border", false, false, false, kInside, {right, 22}, 0, false},
      {"push: release one inside the left border",
       false,
       false,
       false,
       kInside,
       {kButton.x() + 1, 22},
       1,
       false},
      {"push: release on the top border", false, false, false, kInside, {50, kButton.y()}, 0, false},
      {"push: disabled", false, false, true, kInside, kInside, 0, false},
      {"toggle: on", true, false, false, kInside, kInside, 1, true},
      {"toggle: off", true, true, false, kInside, kInside, 1, false},
      {"toggle: release outside keeps off", true, false, false, kInside, {200, 100}, 0, false},
      {"toggle: release outside keeps on", true, true, false, kInside, {200, 100}, 0, true},
      {"toggle: disabled", true, true, true, kInside, kInside, 0, true},
  };
  for (const ClickCase& c : cases) {
    Host host;
    ButtonEx push;
    ButtonOptionEx toggle;
    // Both buttons are built in every case and b refers to one of them. The toggle is used through
    // the ButtonEx interface, so both run through the same checks.
    ButtonEx& b = c.toggle ? toggle : push;
    b.pushed = c.startOn;
    if (c.disabled) b.Disable();
    int clicks = 0;
    // The handler is attached before placing, so only the press and release below can count a
    // click.
    b.WhenClick = [&] { ++clicks; };
    host.Place(b, kButton);
    MouseInput in(host);
    in.Press(c.press);
    // The pointer moves to the release point before the release, so the button has already seen
    // where the pointer is when it lets go.
    in.Move(c.release);
    in.Release(c.release);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // A plain push button is expected to end unpushed. A toggle flips only on a click, so a
    // release outside leaves it as it started, on or off.
    EXPECT_EQ(b.pushed, c.pushedAfter) << c.name;
    // Capture is expected to be released in every case, including a release outside and a disabled
    // button.
    EXPECT_FALSE(b.HasCapture()) << c.name;
  }
}

// Enter that clicked is the button's own: the window's default action
// must not run on it too.
TEST(ButtonTest, EnterClicksOnlyAFocusedEnabledButtonAndIsHandledThen) {
  // One pass with the button enabled and one with it disabled.
  for (bool enabled : {true, false}) {
    Host host;
    ButtonEx b;
    int clicks = 0;
    b.WhenClick = [&] { ++clicks; };
    host.Place(b, kButton);
    // The window is activated and focus is confirmed before any key is sent, so a failed Enter
    // cannot be put down to missing focus.
    ASSERT_TRUE(host.Activate());
    ASSERT_TRUE(b.SetFocus());
    ASSERT_TRUE(b.HasFocus());
    // Enabled state is set after focusing, so the disabled pass still sends Enter to a button that
    // holds focus.
    b.Enable(enabled);
    // Key returns true when the button handles the key, which is expected only when it is enabled.
    EXPECT_EQ(b.Key(Upp::K_ENTER, 1), enabled);
    // Space is not handled in either pass, and the click count below shows it adds no click.
    EXPECT_FALSE(b.Key(Upp::K_SPACE, 1));
    EXPECT_EQ(clicks, enabled ? 1 : 0);
  }
}

TEST(ButtonTest, ToggleStoresOneByte) {
  struct Case {
    bool pushed;
    std::string bytes;
  };
  // Each string is built with an explicit length of 1, so the zero byte is counted rather than
  // read as the end of a C string.
  for (const Case& c : {Case{true, std::string("\x01", 1)}, Case{false, std::string("\x00", 1)}}) {
    ButtonOptionEx b;
    b.pushed = c.pushed;
    ByteWriter w;
    Upp::Stream s(w);
    b.Serialize(s);
    EXPECT_EQ(w.Bytes(), c.bytes);
  }
  struct Load {
    std::string bytes;
    bool start, after, error;
  };
  const Load loads[] = {
      {std::string("\x00", 1), true, false, false},
      {"\x01", false, true, false},
      {"\x07", false, true, false},
      {"", true, true, true},  // a short read keeps the state
  };
  for (const Load& l : loads) {
    ButtonOptionEx b;
    b.pushed = l.start;
    ByteReader r(l.bytes);
    Upp::Stream s(r);
    b.Serialize(s);
    // The input's size is streamed so a failure names its case.
    EXPECT_EQ(b.pushed, l.after) << l.bytes.size();
    EXPECT_EQ(s.IsError(), l.error);
    // GetData is expected to report the same bool as pushed after loading.
    EXPECT_EQ(b.GetData(), Upp::Value(l.after));
  }
}

TEST(ButtonTest, MinimumSizeIsTheLabelPlusTenOrTheSetMinimum) {
  ButtonEx b;
  b.SetLabel(QStringLiteral("Forty"));
  // The text width is set directly so the expected size does not depend on the installed font. 40
  // plus 10 gives a width of 50, and the height is 20.
  b.label.textWidth = 40;
  b.label.UpdateMinSize();
  EXPECT_EQ(b.GetMinSize(), QSize(50, 20));
  // A set minimum takes the place of the size worked out from the label.
  b.SetMinSize(60, 30);
  EXPECT_EQ(b.GetMinSize(), QSize(60, 30));
}

TEST(ButtonTest, Button2DrawsNormalHotAndPressedImagesCentred) {
  // Plain 10 x 10 images: red for normal, green for hot, blue for pressed, so each state can be
  // told apart by one pixel.
  auto solid = [](QColor c) {
    QImage img(10, 10, QImage::Format_RGBA8888);
    img.fill(c);
    return img;
  };
  Host host;
  Button2 b;
  b.SetImages(solid(Qt::red), solid(Qt::green), solid(Qt::blue));
  host.Place(b, QRect(10, 10, 31, 30));
  MouseInput in(host);
  // Centred: x = 31 / 2 - 5 = 10, y = 30 / 2 - 5 = 10.
  auto at = [&](int x, int y) { return QColor(kittest::Grab(host).pixel(10 + x, 10 + y)); };
  // The corners (10, 10) and (19, 19) are red, and the pixels just outside at (9, 9) and (20, 20)
  // are not, so the image is exactly 10 x 10 at the centre.
  EXPECT_EQ(at(10, 10), QColor(Qt::red));
  EXPECT_EQ(at(19, 19), QColor(Qt::red));
  EXPECT_NE(at(20, 20), QColor(Qt::red));
  EXPECT_NE(at(9, 9), QColor(Qt::red));
  // (25, 25) in the host is (15, 15) in the button, inside both the button and its image.
  in.Move(QPoint(25, 25));
  EXPECT_EQ(at(10, 10), QColor(Qt::green));
  int clicks = 0;
  b.WhenClick = [&] { ++clicks; };
  in.Press(QPoint(25, 25));
  EXPECT_EQ(at(10, 10), QColor(Qt::blue));
  in.Release(QPoint(25, 25));
  // After the release the pointer is still over the button, so it goes back to the hot image
  // rather than the normal one.
  EXPECT_EQ(at(10, 10), QColor(Qt::green));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace GUI_EX
