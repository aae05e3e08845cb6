#pragma once
// The script editor's code snippets: the seven texts its "Code Snippets"
// buttons insert, with the button's label and tip and the part of the
// inserted text left selected afterwards (the placeholder to type over).
#include <QString>
#include <array>

namespace ORV {

struct ScriptSnippet {
  const char* label;
  const char* tip;
  const char* text;
  int selectFrom;  // characters from the insertion point
  int selectTo;
};

inline constexpr int kScriptSnippetCount = 7;
const std::array<ScriptSnippet, kScriptSnippetCount>& ScriptSnippets();

}  // namespace ORV
