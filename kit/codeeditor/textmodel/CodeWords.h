#pragma once
// Word rules of the code editor, as functions over a text model: an
// identifier character is a letter a..z or A..Z, a digit 0..9 or '_'
// (unlike the plain editor's words, which take letters of any script).
#include "TextModel.h"

namespace Upp {

bool IsIdentChar(char16_t ch);

// The identifier holding the character at pos, as [l, h); l == h == pos
// when that character is not an identifier character.
void IdentifierAt(const GUI_EX::TextModel& text, int pos, int& l, int& h);
// Ctrl+Right: skip identifier characters when pos is at one, otherwise skip
// the characters that are not.
int NextIdentBoundary(const GUI_EX::TextModel& text, int pos);
// Ctrl+Left: the same backwards, judged by the character before pos.
int PrevIdentBoundary(const GUI_EX::TextModel& text, int pos);
// Ctrl+Delete removes [pos, DeleteWordEnd): the identifier characters from
// pos on, or the spaces and tabs from pos on, or the one character at pos.
int DeleteWordEnd(const GUI_EX::TextModel& text, int pos);
// Ctrl+Backspace removes [DeleteWordBackStart, pos): the identifier
// characters or the blanks before pos, or the one character before it.
int DeleteWordBackStart(const GUI_EX::TextModel& text, int pos);

}  // namespace Upp
