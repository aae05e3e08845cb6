// The drop-down list box without its popup: a new box, adding entries,
// selecting, the shown text apart from the selection, the wheel, edit mode,
// the minimum size, what it paints, and its stored state: golden bytes and
// the selection that reading a stored (text, index) gives for the entries
// the box holds now.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "DropListEx.h"
#include "Font.h"
#include "MouseInput.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using I = GUI_EX_O2010B;
using kittest::SkinAt;

// Adds each UTF-8 entry in order.
void Fill(DropListEx& box, const std::vector<const char*>& entries) {
  for (const char* e : entries) box.Add(QString::fromUtf8(e));
}

// Serialize both writes and reads: the same call stores here because the stream wraps a writer.
std::string Store(DropListEx& box) {
  ByteWriter w;
  Upp::Stream s(w);
  box.Serialize(s);
  return w.Take();
}

// The same Serialize reads when the stream wraps a reader, replacing the box's selection and shown
// text from the bytes.
void Load(DropListEx& box, const std::string& bytes) {
  ByteReader r(bytes);
  Upp::Stream s(r);
  box.Serialize(s);
}

// Builds a stored record by hand in the layout the box writes: a packed string, then a 32-bit
// index. The cast makes -1 store with all bits set. This lets tests feed combinations the box
// never writes, such as an index past the end.
std::string Record(const QString& text, std::int32_t index) {
  ByteWriter w;
  w.PutPackedString(text.toStdString());
  w.Put32(std::uint32_t(index));
  return w.Take();
}

TEST(DropListTest, NewBoxIsEmptyAndDisabledUntilTheFirstEntry) {
  DropListEx box;
  // A new box has no entries and is disabled. Nothing is selected, so its data and text read as
  // empty.
  EXPECT_FALSE(box.IsEnabled());
  EXPECT_EQ(box.GetIndex(), -1);
  EXPECT_EQ(box.GetCount(), 0);
  EXPECT_EQ(box.GetData().ToString(), QString());
  EXPECT_EQ(box.GetText(), QString());
  box.Add(QStringLiteral("One"));
  EXPECT_TRUE(box.IsEnabled());
  EXPECT_EQ(box.GetIndex(), -1) << "adding selects nothing";
  EXPECT_EQ(box.GetData().ToString(), QString()) << "nothing selected reads as an empty text";
}

TEST(DropListTest, EntriesKeepTheirMarginsAndFonts) {
  DropListEx box;
  LabelEx& plain = box.Add(QStringLiteral("Plain"));
  EXPECT_EQ(plain.textMargin, 4);
  // The reference Add returns is tied to the list's entry: changing its font changes what the list
  // shows.
  plain.SetFont(Upp::StdFont(20));
  EXPECT_EQ(box.list.items[0].font.pixelSize(), Upp::StdFont(20).pixelSize());
  QImage icon(24, 24, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  const LabelEx& withIcon = box.Add(icon, QStringLiteral("Icon"));
  EXPECT_EQ(withIcon.imageMargin, 4);
  // With an image the text starts after the image's width plus the 4-pixel margin: 24 + 4.
  EXPECT_EQ(withIcon.textMargin, 24 + 4);
  // A picture larger than the row shows fitted into the row's height less
  // 4: the text starts after it as it shows.
  const LabelEx& wide = box.Add(QImage(300, 60, QImage::Format_ARGB32), QStringLiteral("Wide"));
  // Pictures are scaled into a square of side kRowCy - 4, keeping proportions. The 300 x 60
  // picture is bound by its width, so it shows the full side wide. The 20 x 260 picture is bound
  // by its height, so its width shrinks to 20 x side / 260. The text margin adds 4 to either.
  EXPECT_EQ(wide.textMargin, DropListPopUp::kRowCy - 4 + 4);
  const LabelEx& tall = box.Add(QImage(20, 260, QImage::Format_ARGB32), QStringLiteral("Tall"));
  EXPECT_EQ(tall.textMargin, 20 * (DropListPopUp::kRowCy - 4) / 260 + 4);
}

TEST(DropListTest, SetTextChangesTheShownTextNotTheSelection) {
  DropListEx box;
  Fill(box, {"Arial", "Courier", "Times"});
  box.SetIndex(1);
  EXPECT_EQ(box.GetText(), QStringLiteral("Courier"));
  box.SetText(QStringLiteral("Typed"));
  EXPECT_EQ(box.GetText(), QStringLiteral("Typed"));
  EXPECT_EQ(box.GetIndex(), 1);
  // Data stays the selected entry's text even after SetText changed what is shown.
  EXPECT_EQ(box.GetData().ToString(), QStringLiteral("Courier"));
  // SetData sets the shown text only and does not look the value up among the entries.
  box.SetData(Upp::Value(QStringLiteral("Data")));
  EXPECT_EQ(box.GetText(), QStringLiteral("Data"));
  EXPECT_EQ(box.GetIndex(), 1);
}

TEST(DropListTest, SetIndexOutsideTheEntriesSelectsNothing) {
  DropListEx box;
  Fill(box, {"Arial", "Courier"});
  box.SetIndex(1);
  // With two entries, -1, 2 and 99 all clear the selection. The shown text keeps the last selected
  // entry's text.
  for (int i : {-1, 2, 99}) {
    box.SetIndex(i);
    EXPECT_EQ(box.GetIndex(), -1) << i;
    EXPECT_EQ(box.GetData().ToString(), QString()) << i;
    EXPECT_EQ(box.GetText(), QStringLiteral("Courier")) << "the shown text stays: " << i;
  }
}

TEST(DropListTest, ClearRemovesEntriesSelectionAndText) {
  DropListEx box;
  Fill(box, {"Arial", "Courier"});
  box.SetIndex(1);
  box.Clear();
  EXPECT_EQ(box.GetCount(), 0);
  EXPECT_EQ(box.GetIndex(), -1);
  EXPECT_EQ(box.GetText(), QString());
  EXPECT_EQ(box.GetData().ToString(), QString());
}

TEST(DropListTest, WheelStepsThroughEntriesAsAChoiceAndStopsAtTheEnds) {
  struct Case {
    const char* name;
    int start;
    std::vector<int> deltas;
    int index;
    int selects;  // one for each step that changed the entry
  };
  // A delta of -120 is one notch down and +120 one notch up. From nothing selected, either
  // direction selects the first entry. At either end the index stays and no notification fires.
  const Case cases[] = {
      {"down from nothing selects the first", -1, {-120}, 0, 1},
      {"up from nothing selects the first", -1, {120}, 0, 1},
      {"down twice", 0, {-120, -120}, 2, 2},
      {"down at the last keeps the last", 2, {-120}, 2, 0},
      {"up at the first keeps the first", 0, {120}, 0, 0},
      {"down then up", 1, {-120, 120}, 1, 2},
  };
  for (const Case& c : cases) {
    DropListEx box;
    Fill(box, {"A", "B", "C"});
    box.SetIndex(c.start);
    std::vector<int> selected;  // the entry each notification saw
    // Recording the index inside the handler proves it is already updated when WhenSelect runs.
    box.WhenSelect = [&] { selected.push_back(box.GetIndex()); };
    for (int d : c.deltas) box.MouseWheel(QPoint(5, 5), d, 0);
    EXPECT_EQ(box.GetIndex(), c.index) << c.name;
    EXPECT_EQ(box.GetText(), box.list.items[size_t(c.index)].text) << c.name;
    EXPECT_EQ(int(selected.size()), c.selects) << c.name;
    if (!selected.empty()) {
      EXPECT_EQ(selected.back(), c.index) << c.name << ": the owner sees the new entry";
    }
  }
  DropListEx empty;
  // Enabled explicitly so the wheel reaches the no-entries case instead of a disabled box.
  empty.Enable();
  int selected = 0;
  empty.WhenSelect = [&] { ++selected; };
  empty.MouseWheel(QPoint(5, 5), -120, 0);
  EXPECT_EQ(empty.GetIndex(), -1) << "no entries: the wheel changes nothing";
  EXPECT_EQ(selected, 0);

  DropListEx readOnly;
  Fill(readOnly, {"A", "B"});
  readOnly.SetIndex(0);
  readOnly.SetReadOnly();
  readOnly.WhenSelect = [&] { ++selected; };
  readOnly.MouseWheel(QPoint(5, 5), -120, 0);
  EXPECT_EQ(readOnly.GetIndex(), 0) << "a read-only box is not chosen in";
  EXPECT_EQ(selected, 0);
}

// A window that counts the key presses (not releases) reaching it from its
// children.
class KeyHolder : public kittest::Host {
 public:
  bool Key(Upp::dword key, int) override {
    // Only presses are counted, so a key click (press and release) counts once. Returning true
    // consumes the key.
    if (!(key & Upp::K_KEYUP)) ++presses;
    return true;
  }
  int presses = 0;
};

TEST(DropListTest, KeysItDoesNotUseGoOnToTheParent) {
  struct Case {
    const char* name;
    int entries;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool toParent;
  };
  // Enter is consumed, and opens the list, only when there are entries to show. Every other key,
  // and Enter on an empty box, reaches the parent.
  const Case cases[] = {
      {"Enter opens the list", 3, Qt::Key_Return, Qt::NoModifier, false},
      {"Enter with nothing to open", 0, Qt::Key_Return, Qt::NoModifier, true},
      {"Escape", 3, Qt::Key_Escape, Qt::NoModifier, true},
      {"Tab", 3, Qt::Key_Tab, Qt::NoModifier, true},
      {"a hot key", 3, Qt::Key_S, Qt::ControlModifier, true},
      {"a letter", 3, Qt::Key_A, Qt::NoModifier, true},
      {"an arrow", 3, Qt::Key_Down, Qt::NoModifier, true},
  };
  for (const Case& c : cases) {
    KeyHolder parent;
    DropListEx box;
    box.list.fadeMs = 0;
    // c.entries copies of the same text: the count matters, not the names.
    Fill(box, std::vector<const char*>(size_t(c.entries), "Entry"));
    // The zero-entry case would otherwise be disabled and never see the key.
    box.Enable();
    parent.Place(box, QRect(10, 10, 150, 22));
    QTest::keyClick(&box, c.key, c.mods);
    EXPECT_EQ(parent.presses > 0, c.toParent) << c.name;
    // The list is open exactly when the box kept the key.
    EXPECT_EQ(box.list.open, !c.toParent) << c.name;
    // Closes the list so no popup outlives its case.
    box.list.Close();
  }
}

TEST(DropListTest, EditModeCoversTheTextAndItsTypingIsNotTheData) {
  kittest::Host host;
  DropListEx box;
  Fill(box, {"Arial", "Courier"});
  host.Place(box, QRect(10, 10, 150, 22));
  box.SetIndex(1);
  box.SetEditable(true);
  ASSERT_EQ(box.edit.GetParent(), &box);
  // The field is inset one pixel from the box's edges and stops before the 14-pixel arrow: width
  // 150 - 1 - 14, height 22 - 2.
  EXPECT_EQ(box.edit.GetRect(), QRect(1, 1, 150 - 1 - 14, 22 - 2));
  EXPECT_EQ(box.edit.GetText(), QStringLiteral("Courier"));
  for (Upp::dword k : {Upp::dword(Upp::K_BACKSPACE), Upp::dword('x')}) box.edit.Key(k, 1);
  EXPECT_EQ(box.edit.GetText(), QStringLiteral("Couriex"));
  // Typing in the field changes only the field. The data is still the selected entry's text.
  EXPECT_EQ(box.GetData().ToString(), QStringLiteral("Courier"));
  box.SetText(QStringLiteral("Set"));
  EXPECT_EQ(box.edit.GetText(), QStringLiteral("Set")) << "SetText reaches the field in edit mode";

  // The wheel over the field steps the entries once a notch.
  kittest::MouseInput in(host);
  box.SetIndex(0);
  int selected = 0;
  box.WhenSelect = [&] { ++selected; };
  // Host point (30, 20) is 20 pixels into the box at (10, 10), over the field rather than the
  // arrow.
  in.Wheel(QPoint(10 + 20, 10 + 10), -120);
  EXPECT_EQ(box.GetIndex(), 1);
  EXPECT_EQ(selected, 1) << "a step over the field is a choice too";

  box.SetEditable(false);
  // Leaving edit mode detaches the field from the box.
  EXPECT_EQ(box.edit.GetParent(), nullptr);
  EXPECT_FALSE(box.editMode);
}

TEST(DropListTest, SizesAreRaisedToTheMinimum) {
  kittest::Host host;
  DropListEx box;
  host.Place(box, QRect(10, 10, 50, 10));
  box.SetMinSize(120, 22);
  // Setting a minimum raises the current 50 x 10 rectangle to 120 x 22, keeping its position.
  EXPECT_EQ(box.GetRect(), QRect(10, 10, 120, 22));
  box.SetRect(5, 6, 200, 20);
  // A later SetRect keeps the width 200, which is over the minimum, but raises the height 20 to
  // 22.
  EXPECT_EQ(box.GetRect(), QRect(5, 6, 200, 22));
  EXPECT_EQ(box.GetMinSize(), QSize(120, 22));
}

TEST(DropListTest, PaintsTheBoxAndArrowForEachState) {
  TestSkinScope skin;
  struct Case {
    const char* name;
    bool hot, overArrow, pressed, arrowShown;
    int box, arrow;
  };
  // SkinAt tells which test-skin image painted a pixel. Two body points are checked, and the arrow
  // at 7 pixels from the right edge. With the arrow hidden, the arrow's place shows the same image
  // as the body.
  const Case cases[] = {
      {"at rest", false, false, false, true, I::I_CBHIDE, I::I_CBBUTTON0},
      {"hot", true, false, false, true, I::I_CBHIG, I::I_CBBUTTON1},
      {"over the arrow", true, true, false, true, I::I_CBHIG, I::I_CBBUTTON2},
      {"pressed on the arrow", true, true, true, true, I::I_CBHIG, I::I_CBBUTTON3},
      {"no arrow", false, false, false, false, I::I_CBHIG, I::I_CBHIG},
  };
  for (const Case& c : cases) {
    kittest::Host host;
    DropListEx box;
    host.Place(box, QRect(10, 10, 120, 22));
    box.hot = c.hot;
    box.overArrow = c.overArrow;
    box.pressed = c.pressed;
    box.arrowShown = c.arrowShown;
    const QImage img = kittest::Grab(box);
    EXPECT_EQ(SkinAt(img, 0, 0), c.box) << c.name;
    EXPECT_EQ(SkinAt(img, 50, 11), c.box) << c.name;
    EXPECT_EQ(SkinAt(img, 120 - 7, 11), c.arrow) << c.name;
  }
}

TEST(DropListTest, MouseOverTheArrowAndLeaving) {
  kittest::Host host;
  DropListEx box;
  box.Add(QStringLiteral("A"));
  host.Place(box, QRect(10, 10, 120, 22));
  kittest::MouseInput in(host);
  in.Move(QPoint(10 + 50, 20));
  EXPECT_TRUE(box.hot);
  EXPECT_FALSE(box.overArrow);
  in.Move(QPoint(10 + 120 - 13, 20));
  // Local x 107 is over the arrow, and 106 (= 120 - 14) is not. The arrow test is x > width - 14.
  EXPECT_TRUE(box.overArrow);
  in.Move(QPoint(10 + 120 - 14, 20));
  EXPECT_FALSE(box.overArrow) << "the arrow is the rightmost 14 pixels, past width - 14";
  // A point outside the box clears hot through the leave event.
  in.Move(QPoint(200, 150));
  EXPECT_FALSE(box.hot);
}

// --- Stored state ---

TEST(DropListTest, GoldenBytes) {
  struct Case {
    const char* name;
    std::vector<const char*> entries;
    int index;
    const char* shown;  // set after selecting, or null
    std::string bytes;
  };
  // The stored text is the selected entry's, so SetText after selecting leaves the bytes
  // unchanged. With nothing selected, or no entries, the record is an empty text and -1. The UTF-8
  // case checks that the packed length counts bytes, not characters.
  const Case cases[] = {
      {"third entry selected",
       {"Arial", "Courier", "Times"},
       2,
       nullptr,
       std::string("\x05Times\x02\x00\x00\x00", 10)},
      {"first entry",
       {"Arial", "Courier"},
       0,
       nullptr,
       std::string("\x05"
                   "Arial\x00\x00\x00\x00",
                   10)},
      {"the selected entry's text, not the shown one",
       {"Arial", "Courier"},
       1,
       "Typed",
       std::string("\x07"
                   "Courier\x01\x00\x00\x00",
                   12)},
      {"nothing selected: empty text and -1", {"Arial"}, -1, "Shown", std::string("\x00\xff\xff\xff\xff", 5)},
      {"no entries", {}, -1, nullptr, std::string("\x00\xff\xff\xff\xff", 5)},
      {"UTF-8 text", {"Z\xc3\xbcrich"}, 0, nullptr, std::string("\x07Z\xc3\xbcrich\x00\x00\x00\x00", 12)},
  };
  for (const Case& c : cases) {
    DropListEx box;
    Fill(box, c.entries);
    box.SetIndex(c.index);
    if (c.shown) box.SetText(QString::fromUtf8(c.shown));
    EXPECT_EQ(Store(box), c.bytes) << c.name;
  }
}

TEST(DropListTest, ReadingSelectsByIndexElseByTextElseShowsTheStoredText) {
  struct Case {
    const char* name;
    const char* text;
    int index;
    std::vector<const char*> entries;
    int selected;
    const char* shown;
  };
  // An index in range selects that entry even when the stored text names another. An index out of
  // range falls back to finding the text. If the text is not found, nothing is selected and the
  // stored text is shown. So -100000 with "Arial" present selects 0 by text, and index 0 with no
  // entries shows "Arial".
  const Case cases[] = {
      {"index and text agree", "Courier", 1, {"Arial", "Courier", "Times"}, 1, "Courier"},
      {"index in range wins over the text", "Courier", 1, {"Arial", "Times", "Courier"}, 1, "Times"},
      {"index past the end: by text", "Courier", 5, {"Arial", "Times", "Courier"}, 2, "Courier"},
      {"index -1: by text", "Times", -1, {"Arial", "Times"}, 1, "Times"},
      {"index past the end, text gone: nothing", "Gone", 7, {"Arial", "Times"}, -1, "Gone"},
      {"index -1, text gone: nothing", "Gone", -1, {"Arial"}, -1, "Gone"},
      {"no entries at all", "Arial", 0, {}, -1, "Arial"},
      {"empty text, index -1", "", -1, {"Arial"}, -1, ""},
      {"very negative index", "Arial", -100000, {"Arial"}, 0, "Arial"},
  };
  for (const Case& c : cases) {
    DropListEx box;
    Fill(box, c.entries);
    Load(box, Record(QString::fromUtf8(c.text), c.index));
    EXPECT_EQ(box.GetIndex(), c.selected) << c.name;
    EXPECT_EQ(box.GetText(), QString::fromUtf8(c.shown)) << c.name;
    // The data is the chosen entry's text, or empty when nothing was chosen.
    const QString data = c.selected < 0 ? QString() : box.list.items[size_t(c.selected)].text;
    EXPECT_EQ(box.GetData().ToString(), data) << c.name;
  }
}

TEST(DropListTest, RoundTripAndShortRecords) {
  DropListEx a;
  Fill(a, {"Arial", "Courier", "Times"});
  a.SetIndex(2);
  const std::string bytes = Store(a);
  DropListEx b;
  Fill(b, {"Arial", "Courier", "Times"});
  Load(b, bytes);
  EXPECT_EQ(b.GetIndex(), 2);
  EXPECT_EQ(b.GetText(), QStringLiteral("Times"));

  // Every strict prefix of a valid record, down to zero bytes, must leave the earlier selection 1
  // and its text untouched.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    DropListEx c;
    Fill(c, {"Arial", "Courier", "Times"});
    c.SetIndex(1);
    Load(c, bytes.substr(0, cut));
    EXPECT_EQ(c.GetIndex(), 1) << "a short record changes nothing, cut at " << cut;
    EXPECT_EQ(c.GetText(), QStringLiteral("Courier")) << cut;
  }
}

}  // namespace
}  // namespace GUI_EX
