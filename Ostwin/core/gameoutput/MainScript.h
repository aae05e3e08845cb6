#pragma once
// The game's main script "main.script", generated from the project: a
// header (game settings and one g_ global per object; lines end in CR LF)
// followed by the body (static variables, one global function per script
// item, one object class per object with its events; lines end in LF).
#include <QDateTime>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProjectModel.h"
#include "model/Records.h"

namespace ORV {

// The title as the body of a double-quoted script literal: backslash,
// double quote, carriage return and line feed escaped, NUL bytes (which the
// language cannot hold) dropped.
std::string EscapeScriptString(std::string_view text);

// Where the lines of a generated main script came from, so that a line the
// player's compiler names can be told in the words of the project the person
// wrote: "object ball, Run, line 7". Made by the generator with the text it
// describes; spans are added in line order and never overlap.
class ScriptLineMap {
 public:
  // Lines `first` (counted from 1) to first + count - 1 came from `source`
  // ("script init", "object ball, Run"); a numbered source is a text the
  // person typed, and each line is told as its own line in that text.
  void Add(int first, int count, std::string source, bool numbered);
  // "object ball, Run, line 7"; "object ball, Run, after line 7" for the
  // generator's line that closes a typed text; the source alone for the
  // generator's other lines around an item; empty for the lines that belong
  // to no item.
  std::string Place(int line) const;
  // Adds the map of a text that follows this one's `lines` lines.
  void Append(const ScriptLineMap& after, int lines);

 private:
  struct Span {
    int first = 0, count = 0;
    std::string source;
    bool numbered = false;
  };
  std::vector<Span> spans_;
};

class MainScriptGenerator {
 public:
  using Clock = std::function<QDateTime()>;

  // The clock gives the local time written into the header's first line.
  explicit MainScriptGenerator(Clock clock = &QDateTime::currentDateTime);

  // The body; rebuilds the object globals that the header writes.
  std::string GenerateScript(const ProjectModel& model);
  // The header, with the object globals of the last body generation.
  std::string GenerateScriptHeader(const ProjectModel& model) const;
  // Body first, then the header in front of it: the whole file.
  std::string Generate(const ProjectModel& model);
  // The lines of the whole file that the last body generation and the
  // header after it make (header first).
  ScriptLineMap Lines() const;

  // One (object name, decimal position) pair per object, in list order;
  // empty before the first body generation.
  const std::vector<ScriptVariable>& Variables() const { return variables_; }

 private:
  Clock clock_;
  std::vector<ScriptVariable> variables_;
  ScriptLineMap bodyLines_;  // of the last body, counted from its first line
};

}  // namespace ORV
