#pragma once
// Bracket matching of the code editor, as functions over a text model: the
// partner of the bracket at a position (for the highlighted pair) and the
// caret moves Ctrl+] and Ctrl+[. Brackets are ( ) [ ] { }.
#include "TextModel.h"

namespace Upp {

bool IsOpeningBracket(char16_t ch);
bool IsClosingBracket(char16_t ch);

// The partner of the bracket at q, or -1: searched forwards from an opening
// bracket, backwards from a closing one, counting every kind of bracket for
// the depth. Strings are skipped (a quote that is not its line's first
// character, not after a single quote and not escaped, up to the next
// unescaped same quote or the line's end), and so is everything after "//"
// on every line but the start line. The search gives up 3000 lines away, or
// after reading 262,144 characters (3000 lines of 87), so that a line of
// millions of characters cannot stall a key.
int FindBracketPartner(const GUI_EX::TextModel& text, int q);
constexpr int kBracketSearchLines = 3000;
constexpr int kBracketSearchChars = 1 << 18;

// The pair the editor highlights: without a selection, the bracket at the
// cursor with its partner, else the bracket before the cursor with its
// partner. False when there is none.
bool FindBracketPair(const GUI_EX::TextModel& text, int& bracket, int& partner);

// Ctrl+]: from an opening bracket at pos, the position after its closing
// partner (the text's end when none); otherwise the next opening bracket (or
// the text's end).
int NextBracketPos(const GUI_EX::TextModel& text, int pos);
// Ctrl+[: from just after a closing bracket (or just before one), the
// position of its opening partner (0 when none); otherwise the position just
// after the previous closing bracket (or 0). Before position 2, pos itself.
int PrevBracketPos(const GUI_EX::TextModel& text, int pos);

}  // namespace Upp
