#pragma once
// Bytes to text and back for the text editor's whole-text get and set.
//
// UTF-8 is read losslessly: every byte that is not part of a valid UTF-8
// sequence (a script saved by an 8-bit program, a stray NUL-free binary
// byte) becomes the lone surrogate U+DC80 + (byte - 0x80), a code point that
// valid UTF-8 can never produce, and writing turns it back into that byte.
// So any byte string read and written unchanged comes back byte for byte.
// Latin-1 maps each byte to U+0000..U+00FF; characters it cannot hold are
// written as '?', except the escape surrogates, which stand for their byte
// in every character set.
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace GUI_EX {

enum class Charset { Utf8, Latin1 };

QString DecodeText(std::string_view bytes, Charset charset = Charset::Utf8);
std::string EncodeText(QStringView text, Charset charset = Charset::Utf8);
void AppendText(std::string& out, QStringView text, Charset charset = Charset::Utf8);

// Whether a character typed into a text of this character set can be stored
// (a character the set cannot hold is swallowed by the editor).
bool CharsetHolds(Charset charset, char32_t ch);

}  // namespace GUI_EX
