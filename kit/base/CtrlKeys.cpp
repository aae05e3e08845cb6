// Keys and focus of the control base. A key goes to the focus control, then
// up its parents, then through the hot-key walk from its top control; Tab
// and Enter reach the controls like any other key (Qt's own focus movement
// on Tab runs only when no control took the key). Text committed by an
// input method arrives as characters (UTF-16 units).
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "Ctrl.h"

namespace Upp {

bool Ctrl::Key(dword, int) { return false; }

bool Ctrl::HotKey(dword key) {
  for (Ctrl* c : std::vector<Ctrl*>(children_))
    if (c->IsShown() && c->IsEnabled() && c->HotKey(key)) return true;
  return false;
}

dword Ctrl::GetAccessKeys() const {
  dword keys = 0;
  for (const Ctrl* c : children_) keys |= c->GetAccessKeys();
  return keys;
}

void Ctrl::AssignAccessKeys(dword used) {
  for (Ctrl* c : children_) {
    c->AssignAccessKeys(used);
    used |= c->GetAccessKeys();
  }
}

void Ctrl::GotFocus() {}
void Ctrl::LostFocus() {}
void Ctrl::ChildGotFocus() {}
void Ctrl::ChildLostFocus() {}
void Ctrl::CancelMode() {}
void Ctrl::Deactivate() {}

void Ctrl::CancelModeDeep() {
  CancelMode();
  for (Ctrl* c : std::vector<Ctrl*>(children_)) c->CancelModeDeep();
}

bool Ctrl::DispatchKeyFrom(Ctrl* from, dword key, int count) {
  if (!from) return false;
  QPointer<Ctrl> top(from->GetTopCtrl());
  for (QPointer<Ctrl> q(from); q; q = q->parent_)
    if (q->IsEnabled() && q->Key(key, count)) return true;
  return top && top->IsEnabled() && top->HotKey(key);
}

bool Ctrl::DispatchKey(dword key, int count) {
  Ctrl* from = GetFocusCtrl();
  if (!from) from = dynamic_cast<Ctrl*>(QApplication::activeWindow());
  return DispatchKeyFrom(from, key, count);
}

bool Ctrl::event(QEvent* e) {
  // Qt moves the focus on Tab before a widget sees the key; let the
  // controls have it first.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QWidget::event(e);
}

void Ctrl::keyPressEvent(QKeyEvent* e) {
  // Accepted whether handled or not: the walk above already asked the
  // parents, Qt must not offer the key to them again.
  e->accept();
  QPointer<Ctrl> self(this);
  bool handled = false;
  for (dword code : TranslateKey(e->key(), e->modifiers(), e->text(), false))
    if (self) handled = DispatchKeyFrom(this, code, 1) || handled;
  if (!handled && self && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    focusNextPrevChild(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
}

void Ctrl::keyReleaseEvent(QKeyEvent* e) {
  e->accept();
  QPointer<Ctrl> self(this);
  for (dword code : TranslateKey(e->key(), e->modifiers(), e->text(), true))
    if (self) DispatchKeyFrom(this, code, 1);
}

void Ctrl::inputMethodEvent(QInputMethodEvent* e) {
  e->accept();
  QPointer<Ctrl> self(this);
  // By UTF-16 units, as typed keys: a code point above U+FFFF would read
  // as a key with flags.
  for (QChar c : e->commitString())
    if (self) DispatchKeyFrom(this, c.unicode(), 1);
}

void Ctrl::focusInEvent(QFocusEvent*) {
  QPointer<Ctrl> self(this);
  GotFocus();
  for (Ctrl* q = self ? parent_ : nullptr; q; q = q->parent_) q->ChildGotFocus();
}

void Ctrl::focusOutEvent(QFocusEvent*) {
  QPointer<Ctrl> self(this);
  LostFocus();
  for (Ctrl* q = self ? parent_ : nullptr; q; q = q->parent_) q->ChildLostFocus();
}

}  // namespace Upp
