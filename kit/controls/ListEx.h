#pragma once
// GUI_EX::ListEx: the kit's single-column list of rows, each row a LabelEx
// painted by the list over skin images for the row under the mouse (LB0) and
// the selected row (LB1), with its own auto-hiding vertical scroll bar as its
// frame. Held by value by its owner; it owns its rows and its scroll bar.
//
// The rows are its own labels (`items`), or, for an owner that keeps what
// they show itself (`rowOf`), as many rows as SetRows says, whose labels are
// made by each paint for the rows it shows: a list of any length then costs
// only what is in view.
//
// Row i occupies y from i x lineCy - scroll position to that plus lineCy; a
// point belongs to row i when top < y <= top + lineCy (the top edge belongs
// to the row above). `cursor` is -1 after Clear; `hot` is -1000 for none.
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "Ctrl.h"
#include "LabelEx.h"
#include "VScrollBarEx.h"

namespace GUI_EX {

class ListEx : public Upp::Ctrl {
 public:
  static constexpr int kNoHot = -1000;

  ListEx();

  Upp::Event<> WhenLeftDown;
  Upp::Event<> WhenLeftDouble;
  Upp::Event<> WhenRightUp;
  Upp::Event<> WhenEnter;
  Upp::Event<> WhenPick;
  Upp::Event<> WhenLeftDrag;

  std::vector<LabelEx> items;
  // Fills the label of row i, styled as Add styles one, with what the row
  // shows; set, the list shows SetRows' rows instead of `items`.
  std::function<void(int, LabelEx&)> rowOf;
  int cursor = 0;
  int hot = kNoHot;
  int lineCy = 32;
  VScrollBarEx scroll;
  int maxWidth = 0;

  ListEx& Add(const QString& text);
  ListEx& Add(const QString& text, const QImage& image);
  ListEx& Add(const LabelEx& label);
  void SetFont(int i, const QFont& font);
  // Selects and scrolls to row i; runs no callback.
  void SetCursor(int i);
  int GetCursor() const { return cursor; }
  int GetCount() const { return rowOf ? rows_ : int(items.size()); }
  // The number of the owner's rows (see rowOf).
  void SetRows(int n);
  // The label row i shows (an empty one outside the rows).
  LabelEx Row(int i) const;
  void CursorUp();
  void CursorDown();
  void SetLineCy(int n);
  int GetTotalCy() const { return GetCount() * lineCy; }
  QSize GetTextSize() const;
  void Swap(int i, int j);
  void Clear();
  void NoScrollBar();
  // The row at a view point, -1 for none.
  int RowAt(QPoint p) const;

  void SetData(const Upp::Value& v) override;
  Upp::Value GetData() const override;
  void Paint(Upp::Draw& w) override;
  void MouseEnter(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;
  void LeftDrag(QPoint p, Upp::dword keyflags) override;
  void RightUp(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void MouseLeave() override;
  bool Key(Upp::dword key, int count) override;
  void Layout() override;

 private:
  LabelEx& NewRow();
  static void Style(LabelEx& l);
  // The scroll bar's page and total from the list's height and rows: run
  // by every change of either, never by a paint (a paint that set them would
  // repaint the bar, and so the list under it, without end).
  void SyncScroll();
  bool Active() const { return IsEnabled() && IsEditable(); }

  bool noScroll_ = false;
  int rows_ = 0;
};

}  // namespace GUI_EX
