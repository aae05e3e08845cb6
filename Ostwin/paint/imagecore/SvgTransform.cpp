/*
 * Reads a "transform" attribute as a run of name(arguments) functions. Each translate or scale
 * becomes an SvgTransform, and the result is composed as result.Then(next). Functions written
 * later therefore act on the point first.
 */
#include "SvgTransform.h"

#include <vector>

#include "SvgNumber.h"

namespace ORV {

namespace {
bool IsNameChar(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
}  // namespace

SvgTransform ParseSvgTransform(QStringView text) {
  SvgTransform result;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    while (i < n && !IsNameChar(text[i])) ++i;
    const qsizetype nameStart = i;
    while (i < n && IsNameChar(text[i])) ++i;
    const QStringView name = text.mid(nameStart, i - nameStart);
    while (i < n && text[i].isSpace()) ++i;
    if (name.isEmpty() || i >= n || text[i] != u'(') break;
    ++i;
    std::vector<double> args;
    while (auto v = ReadSvgNumber(text, i)) args.push_back(*v);
    while (i < n && text[i].isSpace()) ++i;
    // A missing ')' ends the reading; this includes an argument that is not a number. The
    // functions read before it are kept.
    if (i >= n || text[i] != u')') break;
    ++i;
    // An empty list, or one of more than two numbers such as matrix's six, skips the function.
    if (args.empty() || args.size() > 2) continue;
    if (name == u"translate") {
      // For example, "translate(10) scale(2)" gives sx 2 and tx 10, so the point (1,1) lands at
      // (12,2).
      result = result.Then({1, 1, args[0], args.size() > 1 ? args[1] : 0.0});
    } else if (name == u"scale") {
      result = result.Then({args[0], args.size() > 1 ? args[1] : args[0], 0, 0});
    }
  }
  return result;
}

}  // namespace ORV
