#pragma once
// GUI_EX::SwitchEx: a group of mutually exclusive choices, one per line of
// its label text, drawn with the skin's switch images. Held by value by its
// window; it owns its cases.
//
// Invariants: `value` is Null or the value of the case the user or the owner
// chose; `pushed` and `hot` are -1 or valid case indexes; `caseright` holds
// one entry per case in the side-by-side layout and none when stacked (both
// recomputed by every paint). Transparent; stored as its value through the
// base's control-value default.
#include <QFont>
#include <QString>
#include <vector>

#include "Ctrl.h"

namespace GUI_EX {

class SwitchEx : public Upp::Ctrl {
 public:
  static constexpr int kImageSize = 13;
  static constexpr int kTextLeft = 17;
  static constexpr QRgb kDisabledInk = qRgb(128, 128, 128);

  struct Case {
    QString label;  // without the access-key sign
    Upp::Value value;
    int accesskey = 0;
    bool enabled = true;
  };

  QFont font;
  Upp::Value value;
  int pushed = -1;
  std::vector<Case> cases;
  std::vector<int> caseright;
  int lineheight = 16;
  int hot = -1;
  int minlineheight = 0;

  SwitchEx();

  // One case per line (CR LF, CR or LF ends one; the rest is the last case,
  // even when empty); surplus cases are dropped.
  SwitchEx& SetLabel(const QString& text);
  // Grows the list to hold case i (new cases get their index as value).
  SwitchEx& SetCase(int i, const QString& text);
  SwitchEx& EnableCase(int i, bool enable = true);
  int GetCount() const { return int(cases.size()); }
  // The case holding `value`, -1 for none.
  int FindValue() const;
  // The case at a point, -1 beyond the cases or on a disabled one. Valid
  // after a paint (which lays the cases out).
  int CaseAt(QPoint p) const;
  // Lays the cases out for the current size (what Paint does first).
  void LayoutCases();
  // The hit rectangle of case i after LayoutCases.
  QRect CaseRect(int i) const;
  bool SideBySide() const { return !caseright.empty(); }

  void SetData(const Upp::Value& v) override;
  Upp::Value GetData() const override;
  void Paint(Upp::Draw& w) override;
  void CancelMode() override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;
  bool Key(Upp::dword key, int count) override;
  void GotFocus() override;
  void LostFocus() override;
  bool HotKey(Upp::dword key) override;
  Upp::dword GetAccessKeys() const override;
  void AssignAccessKeys(Upp::dword used) override;

 private:
  int TextHeight() const;
  int LabelWidth(int i) const;
  QRect CaseRectAt(int i, int x) const;
  void RefreshCase(int i);
  // Stores a case's value as the user's choice and reports it.
  void UserChoose(int i);

  std::vector<QRect> rects_;  // hit rectangles of the last layout
};

}  // namespace GUI_EX
