/*
 * A code editor that pops up a list of the catalogue's group names near the caret when "." is
 * pressed, and inserts the clicked name at the caret. Key, LeftDown and MouseWheel route input
 * while the list is open: Escape and the wheel go to the list, and a click in the text closes it.
 * The list is rebuilt every time it opens. The destructor closes it so the popup never outlives
 * its editor.
 */
#include "ScriptCtrl.h"

#include <QFontMetrics>

#include "BorderFrame.h"
#include "Font.h"
#include "KeyCodes.h"
#include "Popup.h"
#include "ScriptCatalogueText.h"

namespace ORV {

ScriptCtrl::ScriptCtrl(const ScriptApiCatalogue& catalogue) : catalogue_(catalogue) {
  completion_.SetFrame(GUI_EX::Border2Frame());
  completion_.WhenLeftDown = [this] { InsertCompletion(); };
}

ScriptCtrl::~ScriptCtrl() { CloseCompletion(); }

// The list counts as open only while it is shown as a popup.
bool ScriptCtrl::IsCompletionOpen() const { return completion_.IsOpen() && completion_.IsPopUp(); }

void ScriptCtrl::CloseCompletion() {
  if (completion_.IsOpen()) completion_.Close();
}

void ScriptCtrl::ShowCompletion() {
  // An open list is left as it is, so a second "." does not rebuild it or move it.
  if (IsCompletionOpen()) return;
  completion_.Clear();
  completion_.SetLineCy(kCompletionRowHeight);
  for (const ScriptApiGroup& g : catalogue_) completion_.Add(QString::fromStdString(g.name));
  // CompletionRect positions the list from the caret's screen point, the work area, the line
  // height and the list's size.
  CompletionPlace place;
  const QPoint caret = GetCaretPoint();
  place.caretScreen = GetScreenView().topLeft() + caret;
  place.work = Upp::GetWorkArea(place.caretScreen);
  place.lineHeight = GetFontSize().height();
  place.widestEntry = completion_.maxWidth;
  place.rowsHeight = completion_.GetTotalCy();
  place.fontHeight = QFontMetrics(Upp::StdFont()).height();
  completion_.SetRect(CompletionRect(place));
  completion_.PopUp(this, false);
}

void ScriptCtrl::InsertCompletion() {
  const int row = completion_.GetCursor();
  // List rows follow the catalogue's order, so the row indexes the catalogue directly. A row past
  // the catalogue's end inserts nothing.
  if (row < 0 || row >= static_cast<int>(catalogue_.size())) return;
  const QString name = QString::fromStdString(catalogue_[static_cast<size_t>(row)].name);
  const int pos = GetCursor();
  // The caret moves by the count that Insert reports, not by the name's length.
  const int n = Text().Insert(pos, name);
  PlaceCaret(pos + n);
  CloseCompletion();
}

bool ScriptCtrl::Key(Upp::dword key, int count) {
  // Escape closes an open list, not the window around the editor.
  if (key == Upp::K_ESCAPE && IsCompletionOpen()) {
    CloseCompletion();
    return true;
  }
  // The "." is still passed on to the base editor, so it is typed as well as opening the list.
  if (key == kCompletionKey) ShowCompletion();
  return CodeEditor::Key(key, count);
}

void ScriptCtrl::LeftDown(QPoint p, Upp::dword keyflags) {
  CloseCompletion();
  CodeEditor::LeftDown(p, keyflags);
}

void ScriptCtrl::MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) {
  if (IsCompletionOpen())
    completion_.MouseWheel(p, zdelta, keyflags);
  else
    CodeEditor::MouseWheel(p, zdelta, keyflags);
}

}  // namespace ORV
