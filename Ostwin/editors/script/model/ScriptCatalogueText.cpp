/*
 * Derives everything the script pane shows for a catalogue entry from plain values, without
 * widgets. CallWord is the root: ToolLabel adds the argument names, InsertedCall adds empty
 * parentheses, and CaretAfterInsert measures InsertedCall, so all four agree on spelling.
 * CompletionRect places the completion list from a snapshot of screen geometry.
 */
#include "ScriptCatalogueText.h"

#include <QStringList>
#include <algorithm>

namespace ORV {

QString CallWord(const ScriptApiGroup& group, const ScriptApiFunction& fn) {
  const QString g = QString::fromStdString(group.name);
  return fn.name.empty() ? g : g + '_' + QString::fromStdString(fn.name);
}

QString ToolLabel(const ScriptApiGroup& group, const ScriptApiFunction& fn) {
  QStringList args;
  for (const std::string& a : fn.arguments) args << QString::fromStdString(a);
  return CallWord(group, fn) + '(' + args.join(QStringLiteral(", ")) + ')';
}

QString InsertedCall(const ScriptApiGroup& group, const ScriptApiFunction& fn) {
  return CallWord(group, fn) + QStringLiteral("()");
}

int CaretAfterInsert(const ScriptApiGroup& group, const ScriptApiFunction& fn, int pos) {
  // The length comes from InsertedCall itself. For example, "math_pow()" is 10 characters, so at
  // pos 10 it ends at 20, and one back for arguments gives 19.
  const int end = pos + static_cast<int>(InsertedCall(group, fn).size());
  return fn.arguments.empty() ? end : end - 1;
}

QString CaretStatusText(int line, int column, bool overwrite) {
  return QStringLiteral("Line: %1, Column: %2 %3").arg(line).arg(column).arg(overwrite ? "OVR" : "INS");
}

QRect CompletionRect(const CompletionPlace& p) {
  // The list is never wider than the work area less 100. The 16 for the scroll bar is added only
  // when rows exceed the cap, so 320 of rows gives 120 + 16 = 136.
  int w = std::min(p.work.width() - 100, p.widestEntry);
  if (p.rowsHeight > kCompletionMaxHeight) w += kCompletionScrollWidth;
  const int h = std::min(p.rowsHeight, kCompletionMaxHeight) + p.fontHeight + 8;
  const int right = p.work.x() + p.work.width();
  const int bottom = p.work.y() + p.work.height();
  int x = p.caretScreen.x();
  if (x + w > right) x = right - w;
  const int top = p.caretScreen.y();
  // The list goes below only when it fits strictly. A caret at y 600 with a 16 line and a 150 list
  // reaches 766, which is past 700, so it goes to 600 - 150 = 450.
  const int y = top + p.lineHeight + h < bottom ? top + p.lineHeight : top - h;
  return QRect(x, y, w, h);
}

}  // namespace ORV
