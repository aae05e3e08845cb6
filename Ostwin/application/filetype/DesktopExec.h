#pragma once
// Quoting a program path for the Exec key of a desktop entry, by the
// Desktop Entry rules: the argument in double quotes with `"`, `` ` ``, `$`
// and `\` escaped by a backslash, `%` doubled (it would start a field
// code), and then the string escapes of the file format applied on top
// (`\` written as `\\`), so that a launcher starts exactly that program.
#include <QString>

#include <optional>

namespace ORV {

// The quoted program, or nothing when the path cannot stand in a desktop
// entry at all (empty, or holding a control character).
std::optional<QString> QuoteDesktopExecProgram(const QString& program);

}  // namespace ORV
