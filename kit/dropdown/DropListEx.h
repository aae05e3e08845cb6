#pragma once
// GUI_EX::DropListEx: the kit's skinned drop-down list box. It shows the
// selected entry's text (or a text the owner set) with an arrow button at its
// right edge and opens its DropListPopUp under itself. In edit mode an
// EditString covers the text area. The wheel steps through the entries
// without opening the list. Of the keys it takes only Enter (which opens the
// list); the others go on to its window. Held by value by its window; it owns its popup
// list, its shown label and its edit field (a child only in edit mode).
//
// Selection: GetIndex is -1 or the index of an existing entry, and GetData
// gives that entry's text, or an empty text with nothing selected. The shown
// text is separate: SetText changes it, not the selection.
//
// Stored state: the selected entry's text as a PackedString (UTF-8), then
// the selected index as a signed 32-bit integer. Reading shows the stored
// text, then selects the stored index; an index outside the entries (-1
// included) selects the entry with the stored text, or nothing, leaving the
// stored text shown. A short read changes nothing.
#include <QImage>
#include <QString>

#include "Ctrl.h"
#include "DropListPopUp.h"
#include "EditString.h"
#include "LabelEx.h"

namespace GUI_EX {

class DropListEx : public Upp::Ctrl {
 public:
  static constexpr int kArrowWidth = 14;

  DropListEx();

  Upp::Event<> WhenSelect;  // the user picked an entry in the list or stepped to one by the wheel
  Upp::Event<> WhenDrop;    // the list opened

  int minWidth = 0, minHeight = 0;
  DropListPopUp list;
  bool hot = false;
  bool overArrow = false;
  bool pressed = false;
  LabelEx label;
  Upp::EditString edit;
  bool editMode = false;
  bool arrowShown = true;

  // Append an entry (enabling a disabled box) and return its row.
  LabelEx& Add(const QString& text);
  LabelEx& Add(const QImage& image, const QString& text);
  // Selects entry i and shows its text; any other i selects nothing and
  // leaves the shown text.
  void SetIndex(int i);
  int GetIndex() const;
  int GetCount() const { return list.GetCount(); }
  void SetText(const QString& text);
  QString GetText() const { return label.text; }
  void Clear();
  void SetFont(int i, const QFont& font);
  DropListEx& SetEditable(bool on = true);
  DropListEx& SetRect(int x, int y, int cx, int cy);
  DropListEx& SetRect(const QRect& r) { return SetRect(r.x(), r.y(), r.width(), r.height()); }
  void SetMinSize(int cx, int cy);
  // Opens the list when the box is enabled, editable and has entries.
  void Drop();

  void SetData(const Upp::Value& v) override;
  Upp::Value GetData() const override;
  void Serialize(Upp::Stream& s) override;
  void Paint(Upp::Draw& w) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void MouseLeave() override;
  bool Key(Upp::dword key, int count) override;
  void GotFocus() override { Refresh(); }
  void LostFocus() override { Refresh(); }
  void ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) override;
  QSize GetMinSize() const override { return QSize(minWidth, minHeight); }

 protected:
  // While the list is open: notes a press on the box, which closes the list
  // (as any press outside it does) and must not open it again on release.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The row just appended; enables a disabled box.
  LabelEx& Appended();
  void OnPick();
  // The selection when the list opened, restored when it closes unpicked.
  int dropIndex_ = -1;
  // The press that closed the list was on the box.
  bool pressClosedList_ = false;
  void ListClosed();
  // The wheel: steps the selection and shows it; a step that changes the
  // entry runs WhenSelect as a pick does. A read-only box does not step.
  void Step(int zdelta);
  // The selection after reading: the index when it is an entry's, else the
  // entry with the text, else nothing.
  void Restore(const QString& text, int index);
};

}  // namespace GUI_EX
