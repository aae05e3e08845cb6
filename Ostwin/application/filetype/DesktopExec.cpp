#include "DesktopExec.h"

namespace ORV {

std::optional<QString> QuoteDesktopExecProgram(const QString& program) {
  if (program.isEmpty()) return std::nullopt;
  QString quoted = QStringLiteral("\"");
  for (const QChar c : program) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F) return std::nullopt;
    switch (u) {
      // The quoting rule's escapes, then the string rule doubles the
      // backslash: `"` is written \\" and `\` is written \\\\.
      case u'"':
      case u'`':
      case u'$':
        quoted += QStringLiteral("\\\\");
        quoted += c;
        break;
      case u'\\':
        quoted += QStringLiteral("\\\\\\\\");
        break;
      case u'%':
        quoted += QStringLiteral("%%");
        break;
      default:
        quoted += c;
    }
  }
  quoted += QLatin1Char('"');
  return quoted;
}

}  // namespace ORV
