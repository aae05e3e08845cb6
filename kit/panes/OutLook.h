#pragma once
// GUI_EX::OutLook: the navigation pane of large selectable rows (icon and
// bold white caption), under an optional title strip, with the tool strip
// docked at its bottom. Rows that do not fit move into the tool strip as
// small buttons. Held by value by its window; it owns its rows' labels, its
// tool strip and its title strip.
//
// Invariants: 0 <= cursor < count once a row exists; pressed is -1 except
// while the left button is held after going down on a row; hot is -1 or a
// shown row. A row that fits occupies (0, 33 i, width, 33).
#include <QImage>
#include <QString>
#include <vector>

#include "FrameCtrl.h"
#include "Header.h"
#include "LabelEx.h"
#include "OutLookTool.h"

namespace GUI_EX {

class OutLook : public Upp::Ctrl {
 public:
  static constexpr int kRowHeight = 33;
  static constexpr int kTitleHeight = 22;

  OutLook();

  Upp::Event<> WhenClick;    // after a click changed the selection (after WhenSelect)
  Upp::Event<> WhenRightUp;  // the right button went up over the pane
  Upp::Event<> WhenSelect;   // the user changed the selection (row or tool button)

  std::vector<LabelEx> rows;
  int cursor = 0;
  int pressed = -1;
  int hot = -1;
  OutLookTool tool;
  Upp::FrameTop<Header> title;

  void Add(const QString& text, const QImage& image);
  // The first call docks the title strip.
  void SetTitle(const QString& text);
  // Selects row i and repaints; runs no callback.
  void SetCursor(int i);
  int GetCursor() const { return cursor; }
  int GetCount() const { return int(rows.size()); }
  // Rows 0 .. GetShownCount() - 1 fit into the pane; the rest are tool
  // buttons.
  int GetShownCount() const;
  // The shown row at a view point, -1 for none.
  int RowAt(QPoint p) const;

  void Paint(Upp::Draw& w) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void RightUp(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;
  void Layout() override;

 private:
  bool Active() const { return IsEnabled() && IsEditable(); }
  // Refills the tool strip with the rows that do not fit.
  void SyncTools();
  void SelectFromTool(int row);

  bool hasTitle_ = false;
};

}  // namespace GUI_EX
