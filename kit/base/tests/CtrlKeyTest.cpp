// Keys: the translation from Qt key events to the kit's key codes, and
// their way through the focus control, its parents and the hot-key walk;
// Tab and Enter reach the controls; input-method text arrives as characters;
// access keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "EventLog.h"
#include "KeyCodes.h"

namespace {

using namespace Upp;
using kittest::Log;
using kittest::LogCtrl;

// The K_CTRL | K_F1 line also fixes K_F1 itself: 196720 − 0x20000 (131072) = 65648, a value that
// shares no bit with K_CTRL.
TEST(KeyCodes, FrameworkValues) {
  EXPECT_EQ(K_ENTER, 13u);
  EXPECT_EQ(K_ESCAPE, 65563u);
  EXPECT_EQ(K_UP, 65574u);
  EXPECT_EQ(K_CTRL | K_F1, 196720u);
  EXPECT_EQ(K_CTRL, 0x20000u);
  EXPECT_EQ(K_SHIFT, 0x40000u);
  // K_CTRL_ takes a lowercase letter and still equals K_CTRL | K_A, while K_ALT_('y') builds its
  // code from the uppercase 'Y' plus K_DELTA. Both macros therefore ignore the case of their
  // argument.
  EXPECT_EQ(K_CTRL_('a'), K_CTRL | K_A);
  EXPECT_EQ(K_ALT_('y'), K_ALT | (K_DELTA + 'Y'));
}

// Each case feeds TranslateKey the key, modifiers, text and release flag, and compares the whole
// vector of codes. One event can yield none (the release of a character key), one, or several
// (text holding two characters).
TEST(KeyCodes, TranslationOfQtKeyEvents) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    bool release;
    std::vector<dword> codes;
  };
  // A default-constructed Qt::KeyboardModifiers holds no flag, so these cases mean that no
  // modifier is held.
  const Qt::KeyboardModifiers none;
  // The table shows several rules. Shift with a printable key drops the flag because the text
  // already carries the case ('A' is 65). Ctrl and Alt keep the flag with the K_ letter code.
  // Escape, Delete and Backspace map to special codes even though Qt gives them text. Backspace
  // becomes K_DELTA + 8, not 8.
  const std::vector<Case> cases = {
      {"Enter", Qt::Key_Return, none, "\r", false, {13}},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", false, {13}},
      {"Escape", Qt::Key_Escape, none, "\x1b", false, {65563}},
      {"Up", Qt::Key_Up, none, "", false, {65574}},
      {"Ctrl+F1", Qt::Key_F1, Qt::ControlModifier, "", false, {196720}},
      {"Tab", Qt::Key_Tab, none, "\t", false, {9}},
      {"Shift+Tab (Qt's Backtab)", Qt::Key_Backtab, Qt::ShiftModifier, "", false, {K_SHIFT | 9}},
      {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, "", false, {K_SHIFT | K_DOWN}},
      {"Delete", Qt::Key_Delete, none, "\x7f", false, {65582}},
      {"Backspace", Qt::Key_Backspace, none, "\b", false, {K_DELTA + 8}},
      {"a", Qt::Key_A, none, "a", false, {97}},
      {"Shift+a types A, no flag", Qt::Key_A, Qt::ShiftModifier, "A", false, {65}},
      {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01", false, {K_CTRL | K_A}},
      {"Ctrl+Shift+Z",
       Qt::Key_Z,
       Qt::ControlModifier | Qt::ShiftModifier,
       "\x1a",
       false,
       {K_CTRL | K_SHIFT | (K_DELTA + 'Z')}},
      {"Alt+Y", Qt::Key_Y, Qt::AltModifier, "y", false, {K_ALT | (K_DELTA + 'Y')}},
      {"Space", Qt::Key_Space, none, " ", false, {32}},
      {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, " ", false, {K_CTRL | 32}},
      {"two characters at once",
       Qt::Key_unknown,
       none,
       QString::fromUtf8("\xc3\xa9\xe6\xbc\xa2"),
       false,
       {0xe9, 0x6f22}},
      {"a character above U+FFFF: its two UTF-16 units, never flags",
       Qt::Key_unknown,
       none,
       QString::fromUtf8("\xf0\xb0\x81\x9a"),  // U+3005A, whose bits read as Ctrl+Z
       false,
       {0xd880, 0xdc5a}},
      {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", false, {K_SHIFT_KEY}},
      {"release of Up", Qt::Key_Up, none, "", true, {K_KEYUP | K_UP}},
      {"release of a character key", Qt::Key_A, none, "a", true, {}},
      {"F12", Qt::Key_F12, none, "", false, {K_F12}},
  };
  // Streaming c.name labels whichever case fails, since all cases share one EXPECT line.
  for (const Case& c : cases) EXPECT_EQ(TranslateKey(c.key, c.mods, c.text, c.release), c.codes) << c.name;
}

// Labels follow these rules. '&' marks the next character and is removed. "&&" stays as one
// literal '&'. A trailing '&' marks nothing and gives 0. A digit can be a key, as "&1st" gives
// '1'.
TEST(KeyCodes, AccessKeys) {
  struct Case {
    const char* label;
    const char* text;
    int key;
  };
  const std::vector<Case> cases = {
      {"&Yes", "Yes", 'Y'},  {"N&o", "No", 'O'},   {"Save && &exit", "Save & exit", 'E'},
      {"Plain", "Plain", 0}, {"Tail&", "Tail", 0}, {"&1st", "1st", '1'},
  };
  for (const Case& c : cases) {
    QString text;
    EXPECT_EQ(ExtractAccessKey(QString::fromUtf8(c.label), text), c.key) << c.label;
    EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.label;
  }
  // AccessKeyBit maps letters to bits without regard to case, 'A' to bit 0 and 'z' to bit 25. A
  // digit gives 0, so a digit key never marks a letter as used.
  EXPECT_EQ(AccessKeyBit('A'), 1u);
  EXPECT_EQ(AccessKeyBit('z'), 1u << 25);
  EXPECT_EQ(AccessKeyBit('1'), 0u);
  // ChooseAccessKey takes the first letter of the label whose bit is free. For "Open" with O and P
  // used, that is 'E'. "Oo" with O used gives 0, because both letters are the same key.
  EXPECT_EQ(ChooseAccessKey("Open", 0), 'O');
  EXPECT_EQ(ChooseAccessKey("Open", AccessKeyBit('O') | AccessKeyBit('P')), 'E');
  EXPECT_EQ(ChooseAccessKey("Oo", AccessKeyBit('O')), 0);
  // The stored key may be lowercase, but the pressed key must carry Alt. Plain K_DELTA + 'Y'
  // fails, and a stored key of 0 matches nothing.
  EXPECT_TRUE(MatchAccessKey('y', K_ALT_('Y')));
  EXPECT_FALSE(MatchAccessKey('Y', K_DELTA + 'Y')) << "Alt is part of an access key";
  EXPECT_FALSE(MatchAccessKey(0, K_ALT_('Y')));
}

// A window with a panel holding two fields; the window is shown and active
// so that focus works as on a desktop.
struct Window {
  // log is declared first, so it is built before the controls that keep a reference to it, and
  // destroyed after them.
  Log log;
  LogCtrl top{"top", log}, panel{"panel", log}, a{"a", log}, b{"b", log};
  Window() {
    top.SetRect(50, 50, 200, 100);
    panel.SetRect(0, 0, 200, 100);
    a.SetRect(10, 10, 80, 20).WantFocus();
    b.SetRect(10, 40, 80, 20).WantFocus();
    top.Add(panel);
    panel.Add(a);
    panel.Add(b);
    // The EXPECT makes the test fail here, with a clear message, if the platform never activates
    // the window.
    top.Open();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
    a.SetFocus();
    EXPECT_TRUE(a.HasFocus());
    // Clearing drops the focus and show events logged while building the window, so each test sees
    // only what its own input causes.
    log.clear();
  }
};

// A key first goes to a, then up through panel and top until a Key handler takes it. If none does,
// the hot-key walk starts at top and visits children depth first, in order: top, panel, a, b. In
// the second-field case b takes the key, but b is last anyway, so its log equals the untaken one.
TEST(CtrlKey, AKeyGoesUpTheParentsThenThroughTheHotKeyWalk) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    std::function<void(Window&)> setup;
    Log expected;
  };
  const std::vector<Case> cases = {
      {"taken by the focus control",
       Qt::Key_Return,
       {},
       [](Window& w) { w.a.take_key = K_ENTER; },
       {"a:Key13"}},
      {"taken by a parent",
       Qt::Key_Escape,
       {},
       [](Window& w) { w.panel.take_key = K_ESCAPE; },
       {"a:Key65563", "panel:Key65563"}},
      {"taken by nobody: hot keys from the top, children in order",
       Qt::Key_F1,
       Qt::ControlModifier,
       [](Window&) {},
       {"a:Key196720", "panel:Key196720", "top:Key196720", "top:HotKey196720", "panel:HotKey196720",
        "a:HotKey196720", "b:HotKey196720"}},
      {"a hot key of the second field",
       Qt::Key_F1,
       Qt::ControlModifier,
       [](Window& w) { w.b.take_hotkey = 196720; },
       {"a:Key196720", "panel:Key196720", "top:Key196720", "top:HotKey196720", "panel:HotKey196720",
        "a:HotKey196720", "b:HotKey196720"}},
      {"a hidden control is left out of the walk",
       Qt::Key_F1,
       Qt::ControlModifier,
       [](Window& w) { w.b.Hide(); },
       {"a:Key196720", "panel:Key196720", "top:Key196720", "top:HotKey196720", "panel:HotKey196720",
        "a:HotKey196720"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    c.setup(w);
    QTest::keyClick(&w.a, Qt::Key(c.key), c.mods);
    // keyClick also presses and releases the modifier keys, and releases
    // go the same way with K_KEYUP: only the key's own press is compared.
    const std::string code = std::to_string(TranslateKey(c.key, c.mods, "", false).at(0));
    // A line is kept when it ends with the code and the character before that is not a digit. For
    // code "13", "a:Key13" is kept, but a longer number whose last digits are 13 is dropped, and
    // so are K_KEYUP codes.
    Log onlyPress;
    for (const std::string& s : w.log)
      if (s.size() > code.size() && s.compare(s.size() - code.size(), code.size(), code) == 0 &&
          !std::isdigit(static_cast<unsigned char>(s[s.size() - code.size() - 1])))
        onlyPress.push_back(s);
    EXPECT_EQ(onlyPress, c.expected);
  }
}

TEST(CtrlKey, TabGoesToAControlThatWantsItElseMovesTheFocus) {
  {
    // Each block builds a fresh Window, so focus and log start over.
    Window w;
    w.a.take_key = K_TAB;
    QTest::keyClick(&w.a, Qt::Key_Tab);
    EXPECT_TRUE(w.a.HasFocus()) << "the field kept Tab for itself";
    EXPECT_EQ(w.log.front(), "a:Key9");
  }
  {
    Window w;
    QTest::keyClick(&w.a, Qt::Key_Tab);
    EXPECT_TRUE(w.b.HasFocus()) << "nobody took Tab: the focus moves on";
    // Qt reports Shift+Tab as Key_Backtab. TranslateKey turns it into K_SHIFT | 9, which is the
    // code the find below looks for in b's log.
    QTest::keyClick(&w.b, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(w.a.HasFocus()) << "Shift+Tab moves it back";
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "b:Key" + std::to_string(K_SHIFT | K_TAB)), w.log.end());
  }
  {
    Window w;
    w.a.take_key = K_ENTER;
    // Keypad Enter also translates to 13, so the same take_key = K_ENTER catches it.
    QTest::keyClick(&w.a, Qt::Key_Enter);
    EXPECT_EQ(w.log.front(), "a:Key13");
  }
}

// No control takes these characters, so each runs the full key path and hot-key walk, one after
// the other. The codes 233 and 28450 are the 0xe9 and 0x6f22 of the translation table.
TEST(CtrlKey, InputMethodTextArrivesAsCharacters) {
  Window w;
  QInputMethodEvent e;
  e.setCommitString(QString::fromUtf8("\xc3\xa9\xe6\xbc\xa2"));
  QApplication::sendEvent(&w.a, &e);
  EXPECT_EQ(w.log, (Log{"a:Key233", "panel:Key233", "top:Key233", "top:HotKey233", "panel:HotKey233",
                        "a:HotKey233", "b:HotKey233", "a:Key28450", "panel:Key28450", "top:Key28450",
                        "top:HotKey28450", "panel:HotKey28450", "a:HotKey28450", "b:HotKey28450"}));
}

TEST(CtrlKey, FocusEvents) {
  Window w;
  w.b.SetFocus();
  // The old focus control's LostFocus comes before the new one's GotFocus.
  EXPECT_EQ(w.log, (Log{"a:LostFocus", "b:GotFocus"}));
  EXPECT_EQ(Ctrl::GetFocusCtrl(), &w.b);
  // HasFocusDeep is true for an ancestor of the focus control, while HasFocus is true only for
  // that control itself.
  EXPECT_TRUE(w.panel.HasFocusDeep());
  EXPECT_FALSE(w.panel.HasFocus());
}

// Access-key assignment: letters set by hand first, then each control
// without one takes the first free letter of its label.
class Labelled : public Ctrl {
 public:
  // The constructor takes a hand-set key from the label, or 0 when there is none, and
  // AssignAccessKeys fills only that 0 case.
  explicit Labelled(const char* label) { accesskey = ExtractAccessKey(label, text); }
  QString text;
  int accesskey = 0;
  dword GetAccessKeys() const override { return AccessKeyBit(accesskey); }
  void AssignAccessKeys(dword used) override {
    if (!accesskey) accesskey = ChooseAccessKey(text, used);
  }
  // Returning true only on a match lets the walk pass on to the next control otherwise.
  bool HotKey(dword key) override {
    if (!MatchAccessKey(accesskey, key)) return false;
    ++hits;
    return true;
  }
  int hits = 0;
};

TEST(CtrlKey, AccessKeysAreDistributedAndFoundByTheHotKeyWalk) {
  Ctrl top;
  Labelled save("Save"), exit("E&xit"), edit("Edit"), sel("Select");
  for (Labelled* l : {&save, &exit, &edit, &sel}) top.Add(*l);
  // "E&xit" keeps X by hand, which leaves E free for Edit. Select finds S and E used, so it takes
  // its next letter, L.
  top.DistributeAccessKeys();
  EXPECT_EQ(save.accesskey, 'S');
  EXPECT_EQ(exit.accesskey, 'X');
  EXPECT_EQ(edit.accesskey, 'E');
  EXPECT_EQ(sel.accesskey, 'L') << "S and E are taken";
  EXPECT_TRUE(top.HotKey(K_ALT_('l')));
  EXPECT_EQ(sel.hits, 1);
  sel.Disable();
  EXPECT_FALSE(top.HotKey(K_ALT_('l'))) << "a disabled control takes no hot key";
}

}  // namespace
