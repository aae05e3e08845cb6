#pragma once
// Key scripts for the editor tests: a text written with '|' for the cursor
// and '^' for the selection's anchor is loaded into an editor, and the
// editor's state is written back the same way.
#include <QString>
#include <vector>

#include "LineEdit.h"

namespace kittest {

// One key script: the text before (with its caret and anchor), the keys, the
// text after.
struct KeyCase {
  const char* name;
  const char* before;
  std::vector<Upp::dword> keys;
  const char* after;
};

inline void LoadScript(GUI_EX::LineEdit& e, QString s) {
  const int cursor = int(s.indexOf(QLatin1Char('|')));
  s.remove(cursor, 1);
  const int anchor = int(s.indexOf(QLatin1Char('^')));
  if (anchor >= 0) s.remove(anchor, 1);
  const int c = anchor >= 0 && anchor < cursor ? cursor - 1 : cursor;
  const int a = anchor > cursor ? anchor - 1 : anchor;
  e.SetText(s);
  if (a >= 0)
    e.SetSelection(a, c);
  else
    e.PlaceCaret(c);
}

inline QString ShowScript(const GUI_EX::LineEdit& e) {
  QString s = e.GetText();
  const int c = e.Text().GetCursor(), a = e.Text().GetAnchor();
  if (a >= 0 && a != c && a > c) s.insert(a, QLatin1Char('^'));
  s.insert(c, QLatin1Char('|'));
  if (a >= 0 && a != c && a < c) s.insert(a, QLatin1Char('^'));
  return s;
}

inline void RunKeys(GUI_EX::LineEdit& e, const std::vector<Upp::dword>& keys) {
  for (Upp::dword k : keys) e.Key(k, 1);
}

}  // namespace kittest
