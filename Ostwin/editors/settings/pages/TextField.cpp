/*
 * Supplies a bordered one-line field that wraps a Qt line edit, and an event filter that turns a
 * line's Enter, Escape and focus loss into callbacks. The field hands focus to its inner line,
 * lays the line over its view, and runs its action only for edits made by the user.
 */
#include "TextField.h"

#include <QKeyEvent>

#include "BorderFrame.h"
#include "Font.h"

namespace ORV {

// The focus loss is always reported and never consumed. Enter or Escape is consumed only when its
// callback is set; otherwise the line handles the key as usual.
bool LineWatch::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    if (focusOut) focusOut();
    return false;
  }
  if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
  const int key = static_cast<QKeyEvent*>(e)->key();
  const std::function<void()>* call = key == Qt::Key_Return || key == Qt::Key_Enter ? &enter
                                      : key == Qt::Key_Escape                       ? &escape
                                                                                    : nullptr;
  if (!call || !*call) return false;
  (*call)();
  return true;
}

TextField::TextField() : line_(this) {
  SetFrame(GUI_EX::Border2Frame());
  line_.setFrame(false);
  line_.setFont(Upp::StdFont());
  line_.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFocusProxy(&line_);
  watch_.enter = [this] { WhenEnter(); };
  watch_.escape = [this] { WhenEscape(); };
  watch_.focusOut = [this] { WhenFocusOut(); };
  watch_.Watch(line_);
  // textEdited fires only on user edits, which is why SetText never runs the action.
  QObject::connect(&line_, &QLineEdit::textEdited, &line_, [this](const QString&) { Action(); });
}

TextField& TextField::MaxChars(int n) {
  // A zero or negative limit falls back to 32767, the line edit's own default maximum.
  line_.setMaxLength(n > 0 ? n : 32767);
  return *this;
}

TextField& TextField::Placeholder(const QString& text) {
  line_.setPlaceholderText(text);
  return *this;
}

void TextField::Layout() { line_.setGeometry(GetView()); }

}  // namespace ORV
