#pragma once
// Numbers of SVG text, read the same whatever the user's locale: an optional
// sign, digits with an optional fraction, an optional exponent.
#include <QStringView>

#include <optional>

namespace ORV {

// Reads one number at `pos` of `text`, after skipping blanks and at most one
// comma; on success advances `pos` past it. Nothing (and `pos` unchanged)
// when no number starts there.
std::optional<double> ReadSvgNumber(QStringView text, qsizetype& pos);

// The number that the text begins with (leading blanks allowed, the rest
// ignored); `fallback` when it begins with none.
double SvgNumberPrefix(QStringView text, double fallback = 0.0);

}  // namespace ORV
