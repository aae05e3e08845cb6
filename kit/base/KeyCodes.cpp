/*
 * Translates Qt key events and modifier state into the kit's dword key codes, and handles '&'
 * access letters in labels. TranslateKey tries, in order, the virtual-key table, Tab, Enter, the
 * Ctrl/Alt command form and finally the event's text, while KeyFlags supplies the modifier bits
 * for both key and mouse events. The access-key functions share Upper and AccessKeyBit, so a
 * letter is matched, chosen and marked used in its upper-case form.
 */
#include "KeyCodes.h"

#include <QList>

namespace Upp {
namespace {

// Qt keys that type no character, with their virtual-key numbers.
int VirtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace:
      return 0x08;
    case Qt::Key_Shift:
      return 0x10;
    case Qt::Key_Control:
      return 0x11;
    case Qt::Key_Alt:
      return 0x12;
    case Qt::Key_Pause:
      return 0x13;
    case Qt::Key_CapsLock:
      return 0x14;
    case Qt::Key_Escape:
      return 0x1B;
    case Qt::Key_PageUp:
      return 0x21;
    case Qt::Key_PageDown:
      return 0x22;
    case Qt::Key_End:
      return 0x23;
    case Qt::Key_Home:
      return 0x24;
    case Qt::Key_Left:
      return 0x25;
    case Qt::Key_Up:
      return 0x26;
    case Qt::Key_Right:
      return 0x27;
    case Qt::Key_Down:
      return 0x28;
    case Qt::Key_Print:
      return 0x2C;
    case Qt::Key_Insert:
      return 0x2D;
    case Qt::Key_Delete:
      return 0x2E;
    case Qt::Key_Menu:
      return 0x5D;
    case Qt::Key_NumLock:
      return 0x90;
    case Qt::Key_ScrollLock:
      return 0x91;
    default:
      break;
  }
  // Qt's F1..F24 are consecutive, so F5 gives 0x70 + 4 = 0x74; 0 means no entry, and TranslateKey
  // falls through to its other cases.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
  return 0;
}

bool IsModifierKey(int qtKey) {
  return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt;
}

int Upper(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

}  // namespace

dword KeyFlags(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  dword f = 0;
  if (mods & Qt::ControlModifier) f |= K_CTRL;
  if (mods & Qt::ShiftModifier) f |= K_SHIFT;
  if (mods & Qt::AltModifier) f |= K_ALT;
  if (buttons & Qt::LeftButton) f |= K_MOUSELEFT;
  if (buttons & Qt::RightButton) f |= K_MOUSERIGHT;
  if (buttons & Qt::MiddleButton) f |= K_MOUSEMIDDLE;
  return f;
}

std::vector<dword> TranslateKey(int qtKey, Qt::KeyboardModifiers mods, const QString& text, bool release) {
  const dword m = KeyFlags(mods, Qt::NoButton);
  const dword up = release ? dword(K_KEYUP) : dword(0);
  if (int vk = VirtualKey(qtKey)) {
    // A modifier key alone carries no flags of its own.
    return {up | dword(vk + K_DELTA) | (IsModifierKey(qtKey) ? dword(0) : m)};
  }
  if (qtKey == Qt::Key_Tab) return {up | K_TAB | m};
  if (qtKey == Qt::Key_Backtab) return {up | K_TAB | m | K_SHIFT};
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return {up | K_ENTER | m};
  // A release of any other key (letters, digits, symbols) delivers no code.
  if (release) return {};
  // With Ctrl or Alt a key is a command, not text: its virtual-key form.
  if ((m & (K_CTRL | K_ALT)) && qtKey > 0x20 && qtKey < 0x7F) return {dword(K_DELTA + Upper(qtKey)) | m};
  // Space is 0x20, outside the range above; without Ctrl or Alt it arrives through the text as 32.
  if (qtKey == Qt::Key_Space && (m & (K_CTRL | K_ALT))) return {K_SPACE | m};
  std::vector<dword> chars;
  for (QChar c : text)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7F) chars.push_back(c.unicode());
  return chars;
}

dword AccessKeyBit(int accesskey) {
  int c = Upper(accesskey & 0xFF);
  // Only A..Z get a bit: 'c' becomes 'C', bit 2, value 4; digits and symbols give 0.
  return c >= 'A' && c <= 'Z' ? dword(1) << (c - 'A') : 0;
}

int ExtractAccessKey(const QString& label, QString& text) {
  text.clear();
  int key = 0;
  for (qsizetype i = 0; i < label.size(); ++i) {
    QChar c = label[i];
    if (c != u'&') {
      text += c;
      continue;
    }
    if (++i >= label.size()) break;  // a trailing '&' marks nothing
    QChar n = label[i];
    // Only the first marked ASCII letter or digit becomes the key, and "&&" adds one literal '&':
    // "Save &As" gives the text "Save As" and the key 'A'.
    if (n != u'&' && !key && n.unicode() < 0x80 && n.isLetterOrNumber()) key = Upper(n.unicode());
    text += n;
  }
  return key;
}

int ChooseAccessKey(const QString& text, dword used) {
  for (QChar c : text) {
    if (c.unicode() >= 0x80) continue;
    dword bit = AccessKeyBit(c.unicode());
    // Characters without a bit are skipped, so only letters are chosen: with the bit of 'S' used,
    // "Save" gives 'A'.
    if (bit && !(used & bit)) return Upper(c.unicode());
  }
  return 0;
}

bool MatchAccessKey(int accesskey, dword key) {
  // The code must be exactly Alt plus the letter: with K_SHIFT also set (Alt+Shift+A) it does not
  // match.
  return accesskey && key == (K_ALT | dword(K_DELTA + Upper(accesskey & 0xFF)));
}

}  // namespace Upp
