#pragma once
// The check of the names the main script declares, and the game's main
// script "main.script", generated from the project: a
// header (game settings and one g_ global per object; lines end in CR LF)
// followed by the body (static variables, one global function per script
// item, one object class per object with its events; lines end in LF).
#include <QDateTime>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "gameoutput/FilePieces.h"
#include "model/ProjectModel.h"

namespace ORV {

// Where the lines of a generated main script came from, so that a line the
// player's compiler names can be told in the words of the project the person
// wrote: "object ball, Run, line 7". Made by the generator with the text it
// describes; spans are added in line order and never overlap. Each item's
// name is kept once, whatever the number of its spans.
class ScriptLineMap {
 public:
  // A source of lines ("object ball", "script init"); its number for Add.
  int AddSource(std::string source);
  // Lines `first` (counted from 1) to first + count - 1 came from the source
  // numbered `source`, with `part` (a text that lives as long as the
  // program, "Run") after its name, or none; a numbered span is a text the
  // person typed, and each line is told as its own line in that text.
  void Add(std::int64_t first, std::int64_t count, int source, const char* part, bool numbered);
  // "object ball, Run, line 7"; "object ball, Run, after line 7" for the
  // generator's line that closes a typed text; the source alone for the
  // generator's other lines around an item; empty for the lines that belong
  // to no item.
  std::string Place(int line) const;

 private:
  struct Span {
    std::int64_t first = 0, count = 0;
    int source = 0;
    const char* part = nullptr;
    bool numbered = false;
  };
  // Deques: they grow without a moment of twice their size.
  std::deque<std::string> sources_;
  std::deque<Span> spans_;
};

// "" when every name the main script writes as code can stand there, as the
// player's compiler takes a name (ScriptNames.h): each object's (its class,
// and "g_" and the name as its global), each static variable's and each
// script's. Otherwise the message that refuses the run, naming the first
// that cannot (objects, then static variables, then scripts, each in list
// order) and why: such a script could never compile. Names set in the editor
// are identifiers, yet may be empty, a keyword or too long; a file may hold
// any bytes.
std::string CheckScriptNames(const ProjectModel& model);

class MainScriptGenerator {
 public:
  using Clock = std::function<QDateTime()>;

  // The clock gives the local time written into the header's first line.
  explicit MainScriptGenerator(Clock clock = &QDateTime::currentDateTime);

  // The whole file, header first. The script items' texts are referred to,
  // not copied: the model must stay unchanged until the pieces are written.
  // Time and memory follow the text written; each name is copied once into
  // the map of lines besides the file itself.
  FilePieces Write(const ProjectModel& model);
  // The lines of the file the last Write made.
  const ScriptLineMap& Lines() const& { return lines_; }
  ScriptLineMap Lines() && { return std::move(lines_); }

 private:
  Clock clock_;
  ScriptLineMap lines_;
};

}  // namespace ORV
