#pragma once
// The calculator's text form of a value, written here rather than taken from
// the engine so that it is the same for every engine version and never runs
// a script's own toString:
// - numbers in the engine's shortest form, integers up to 2^53 followed by
//   their hexadecimal form ("255 0xff", "-16 -0x10");
// - strings quoted with escapes; true, false, null, undefined; "function";
// - arrays and objects on one line when they fit ("[1 0x1, \"a\"]",
//   "{a: 5 0x5}"), otherwise one element a line, indented by 4 a level;
//   an array or object met again inside itself shows as "...".
// Every line is cut to `columns` characters (at least 1) and the text to
// kMaxCalcResultLines lines, the last of them "..." when more would follow,
// so a huge value costs no more than what is shown.
#include <QJSValue>
#include <QString>

namespace ORV {

inline constexpr int kMaxCalcResultLines = 200;

QString FormatCalcValue(const QJSValue& value, int columns);

}  // namespace ORV
