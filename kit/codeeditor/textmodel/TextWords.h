#pragma once
// Word rules of the plain text editor (Ctrl+Left, Ctrl+Right and the double
// click), as functions over a text model. A word character is a letter or a
// digit of any script, or '_'.
#include "TextModel.h"

namespace GUI_EX {

bool IsWordChar(char16_t ch);

// The next word boundary after pos: the run that pos starts (word
// characters, or other characters that are not blanks) is skipped, then the
// spaces and tabs after it. A line break is a run of its own.
int NextWordPos(const TextModel& text, int pos);
// The same backwards: blanks before pos, then the run before them.
int PrevWordPos(const TextModel& text, int pos);
// The word at pos (word characters around it) plus the spaces that follow
// it, as [l, h); false when the character at pos is not a word character.
bool GetWordSelection(const TextModel& text, int pos, int& l, int& h);

}  // namespace GUI_EX
