#include "gameoutput/MainScript.h"

#include <algorithm>

#include "savedformats/GameSettings.h"
#include "savedformats/ObjectBlob.h"
#include "savedformats/StaticVariables.h"

namespace ORV {

std::string EscapeScriptString(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\0':
        break;
      default:
        out += c;
    }
  }
  return out;
}

void ScriptLineMap::Add(int first, int count, std::string source, bool numbered) {
  if (count > 0) spans_.push_back({first, count, std::move(source), numbered});
}

std::string ScriptLineMap::Place(int line) const {
  // The last span that begins at or before the line.
  const auto after =
      std::upper_bound(spans_.begin(), spans_.end(), line, [](int l, const Span& s) { return l < s.first; });
  if (after == spans_.begin()) return {};
  const Span& span = *std::prev(after);
  const int at = line - span.first + 1;
  if (at <= span.count) return span.numbered ? span.source + ", line " + std::to_string(at) : span.source;
  // A typed text is always followed by the generator's closing brace: a
  // statement left open there is reported on that line.
  if (span.numbered && at == span.count + 1)
    return span.source + ", after line " + std::to_string(span.count);
  return {};
}

void ScriptLineMap::Append(const ScriptLineMap& after, int lines) {
  for (Span span : after.spans_) {
    span.first += lines;
    spans_.push_back(std::move(span));
  }
}

MainScriptGenerator::MainScriptGenerator(Clock clock) : clock_(std::move(clock)) {}

namespace {

// The body as it is written, with the line the next piece begins on.
struct BodyWriter {
  std::string text;
  ScriptLineMap lines;
  int line = 1;

  void Put(std::string_view piece) {
    text += piece;
    line += int(std::count(piece.begin(), piece.end(), '\n'));
  }
  // The generator's own piece, told as `source` alone.
  void Frame(std::string_view piece, const std::string& source) {
    const int first = line;
    Put(piece);
    lines.Add(first, line - first, source, false);
  }
  // A typed text between the braces of a function.
  void Function(std::string_view head, const std::string& text, const std::string& frame,
                const std::string& source) {
    Frame(head, frame);
    const int first = line;
    Put(text);
    lines.Add(first, line - first + 1, source, true);
    Put("\n}\n");
  }
};

// The lines in front of the object globals: the stamp, four settings and
// an empty line; an empty line follows the globals.
constexpr int kHeaderLinesBeforeGlobals = 6;

}  // namespace

std::string MainScriptGenerator::GenerateScript(const ProjectModel& model) {
  BodyWriter body;
  for (const auto& v :
       ReadStaticVariables(model.Other()[kOtherStatic]).value_or(std::vector<ScriptVariable>{})) {
    const int first = body.line;
    body.Put("var " + v.name + " = " + v.value + ";\n");
    // A value written over more lines is told line by line.
    body.lines.Add(first, body.line - first, "static variable " + v.name, body.line - first > 1);
  }
  for (const auto& script : model.Scripts()) {
    const std::string source = "script " + script.name;
    body.Function(script.name + "()\n{\n", script.text, source, source);
  }
  body.Put("\n\n");

  variables_.clear();
  const auto& objects = model.Objects();
  for (std::size_t i = 0; i < objects.size(); ++i) variables_.push_back({objects[i].name, std::to_string(i)});

  for (const auto& object : objects) {
    const auto events = ReadObjectEvents(object.blob);
    const std::string source = "object " + object.name;
    const auto event = [&](std::string_view function, ObjectEvent e, const char* name) {
      body.Function(std::string(function) + "()\n{\n", events[e], source, source + ", " + name);
    };
    body.Frame("object " + object.name + "{\n", source);
    event("OnInit", kEventCreate, "Create");
    event("OnRun", kEventRun, "Run");
    if (!events[kEventDraw].empty()) event("OnDraw", kEventDraw, "Draw");
    event("OnEnd", kEventEnd, "End");
    body.Frame("}\n", source);
  }
  bodyLines_ = std::move(body.lines);
  return std::move(body.text);
}

ScriptLineMap MainScriptGenerator::Lines() const {
  ScriptLineMap lines;
  int line = kHeaderLinesBeforeGlobals + 1;
  for (const auto& v : variables_) {
    // A name as a loaded project may hold it can break its line.
    const int count = 1 + int(std::count(v.name.begin(), v.name.end(), '\n'));
    lines.Add(line, count, "object " + v.name, false);
    line += count;
  }
  lines.Append(bodyLines_, line);  // after the empty line that ends the header
  return lines;
}

std::string MainScriptGenerator::GenerateScriptHeader(const ProjectModel& model) const {
  const GameSettings settings = ReadGameSettings(model.Other()[kOtherGameSetting]).value_or(GameSettings{});
  const std::string stamp = clock_().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")).toStdString();
  std::string header;
  auto line = [&](const std::string& text) { header += text + "\r\n"; };
  line("//File Auto Generated - " + stamp);
  line("var title = \"" + EscapeScriptString(settings.title) + "\";");
  line("var width = " + std::to_string(settings.width) + ";");
  line("var height = " + std::to_string(settings.height) + ";");
  line("var max_fps = " + std::to_string(settings.maxFps) + ";");
  line("");
  for (const auto& v : variables_) line("var g_" + v.name + " = " + v.value + ";");
  line("");
  return header;
}

std::string MainScriptGenerator::Generate(const ProjectModel& model) {
  std::string body = GenerateScript(model);
  return GenerateScriptHeader(model) + body;
}

}  // namespace ORV
