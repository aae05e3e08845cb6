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

#include "projectmodel.h"
#include "records.h"

namespace ORV {

// The title as the body of a double-quoted script literal: backslash,
// double quote, carriage return and line feed escaped, NUL bytes (which the
// language cannot hold) dropped.
std::string EscapeScriptString(std::string_view text);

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

  // One (object name, decimal position) pair per object, in list order;
  // empty before the first body generation.
  const std::vector<ScriptVariable>& Variables() const { return variables_; }

 private:
  Clock clock_;
  std::vector<ScriptVariable> variables_;
};

}  // namespace ORV
