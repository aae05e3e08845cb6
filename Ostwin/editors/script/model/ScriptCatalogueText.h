#pragma once
// The texts and places that the script editing pane derives from the script
// function catalogue, without widgets: a function's call word, its tool box
// label, the call inserted for it and where the caret lands after it, the
// "Line:"/"Column:" status text, and where the completion list opens.
#include <QPoint>
#include <QRect>
#include <QString>

#include "resources/ScriptApi.h"

namespace ORV {

// The group name alone for a function without a name, else group_function.
QString CallWord(const ScriptApiGroup& group, const ScriptApiFunction& fn);
// The call word with the argument names: g_f(a, b), or g_f().
QString ToolLabel(const ScriptApiGroup& group, const ScriptApiFunction& fn);
// The call word and "()": argument names are never inserted.
QString InsertedCall(const ScriptApiGroup& group, const ScriptApiFunction& fn);
// The caret after inserting the call at `pos`: between the parentheses when
// the function takes arguments, after them otherwise.
int CaretAfterInsert(const ScriptApiGroup& group, const ScriptApiFunction& fn, int pos);

// "Line: 3, Column: 8 INS": the line counted from 1, the display column
// from 0, "OVR" in overwrite mode.
QString CaretStatusText(int line, int column, bool overwrite);

// Where the completion list opens: at most kCompletionMaxHeight of rows,
// 16 wider when the rows are taller than that, under the caret's line or,
// when it would pass the work area's bottom, above it; pulled left to stay
// inside the work area.
struct CompletionPlace {
  QRect work;           // the work area (screen)
  QPoint caretScreen;   // the caret's top left on the screen
  int lineHeight = 0;   // the code editor's font height
  int widestEntry = 0;  // the widest entry's label width + 4
  int rowsHeight = 0;   // rows x row height
  int fontHeight = 0;   // the standard font's character height
};
inline constexpr int kCompletionMaxHeight = 300;
inline constexpr int kCompletionScrollWidth = 16;
QRect CompletionRect(const CompletionPlace& p);

}  // namespace ORV
