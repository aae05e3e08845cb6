#include "gameoutput/MainScript.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "ScriptNames.h"
#include "savedformats/GameSettings.h"
#include "savedformats/ObjectBlob.h"
#include "savedformats/StaticVariables.h"

namespace ORV {

int ScriptLineMap::AddSource(std::string source) {
  sources_.push_back(std::move(source));
  return int(sources_.size()) - 1;
}

void ScriptLineMap::Add(std::int64_t first, std::int64_t count, int source, const char* part, bool numbered) {
  if (count <= 0) return;
  // The generator's lines around an item run on in one span.
  if (!spans_.empty()) {
    Span& last = spans_.back();
    if (!numbered && !last.numbered && last.source == source && last.part == part &&
        last.first + last.count == first) {
      last.count += count;
      return;
    }
  }
  spans_.push_back({first, count, source, part, numbered});
}

std::string ScriptLineMap::Place(int line) const {
  // The last span that begins at or before the line.
  const auto after =
      std::upper_bound(spans_.begin(), spans_.end(), line, [](int l, const Span& s) { return l < s.first; });
  if (after == spans_.begin()) return {};
  const Span& span = *std::prev(after);
  std::string source = sources_[std::size_t(span.source)];
  if (span.part) source = source + ", " + span.part;
  const std::int64_t at = line - span.first + 1;
  if (at <= span.count) return span.numbered ? source + ", line " + std::to_string(at) : source;
  // A typed text is always followed by the generator's closing brace: a
  // statement left open there is reported on that line.
  if (span.numbered && at == span.count + 1) return source + ", after line " + std::to_string(span.count);
  return {};
}

namespace {

// Why the name cannot stand in the script where it is written with `beside`
// more characters ("g_" before an object's name); "" when it can.
std::string ScriptNameFault(std::string_view name, std::size_t beside) {
  using namespace orv::contract;
  if (name.empty()) return "it is empty";
  if (!IsScriptIdentifier(name))
    return "it is not a name of the script language (a letter or _, then letters, digits and _)";
  if (IsScriptKeyword(name)) return "it is a word of the script language";
  const std::size_t most = kScriptNameLimit - 1 - beside;
  if (name.size() > most)
    return "its " + std::to_string(name.size()) + " characters are more than the script takes there (" +
           std::to_string(most) + ")";
  return {};
}

}  // namespace

std::string CheckScriptNames(const ProjectModel& model) {
  // The refusal for the item of the kind at `row` (from 0); "" when its name
  // can stand.
  const auto check = [](const char* kind, std::size_t row, std::string_view name, std::size_t beside) {
    const std::string why = ScriptNameFault(name, beside);
    if (why.empty()) return why;
    const std::string item = name.empty() ? std::string(kind) + " at row " + std::to_string(row + 1)
                                          : std::string(kind) + " " + NameInMessage(name);
    return "The name of the " + item + " cannot stand in the game's script: " + why + ".";
  };
  const auto& objects = model.Objects();
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (std::string refusal = check("object", i, objects[i].name, 2); !refusal.empty()) return refusal;
  const auto statics =
      ReadStaticVariables(model.Other()[kOtherStatic]).value_or(std::vector<ScriptVariable>{});
  for (std::size_t i = 0; i < statics.size(); ++i)
    if (std::string refusal = check("static variable", i, statics[i].name, 0); !refusal.empty())
      return refusal;
  const auto& scripts = model.Scripts();
  for (std::size_t i = 0; i < scripts.size(); ++i)
    if (std::string refusal = check("script", i, scripts[i].name, 0); !refusal.empty()) return refusal;
  return {};
}

MainScriptGenerator::MainScriptGenerator(Clock clock) : clock_(std::move(clock)) {}

namespace {

std::int64_t LineFeeds(std::string_view text) { return std::count(text.begin(), text.end(), '\n'); }

// What a script literal cannot hold as it is: backslash, double quote,
// carriage return, line feed and NUL.
constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> escaped{};
  for (const unsigned char c : {'\\', '"', '\r', '\n', '\0'}) escaped[c] = true;
  return escaped;
}();

// The file as it is written, with the line the next piece begins on.
struct ScriptWriter {
  FilePieces text;
  ScriptLineMap lines;
  std::int64_t line = 1;

  void Put(std::string_view piece) {
    text.Put(piece);
    line += LineFeeds(piece);
  }
  // A text the project holds, or one made for the file: not copied.
  void Refer(std::string_view piece) {
    text.Refer(piece);
    line += LineFeeds(piece);
  }
  void Take(std::string piece) {
    line += LineFeeds(piece);
    text.Take(std::move(piece));
  }
  // The generator's own lines around a name the model holds, told as the
  // source alone.
  void Frame(std::string_view before, std::string_view name, std::string_view after, int source) {
    const std::int64_t first = line;
    Put(before);
    Refer(name);
    Put(after);
    lines.Add(first, line - first, source, nullptr, false);
  }
  // A typed text between the braces of a function, put by `put`.
  template <class PutText>
  void Function(std::string_view name, int source, const char* part, const PutText& put) {
    Frame("", name, "()\n{\n", source);
    const std::int64_t first = line;
    put();
    lines.Add(first, line - first + 1, source, part, true);
    Put("\n}\n");
  }
  // The text as the body of a double-quoted script literal: backslash,
  // double quote, carriage return and line feed escaped, NUL bytes (which
  // the language cannot hold) dropped. Long runs that need no escape are
  // referred to in the text, which the pieces keep.
  void PutEscaped(std::string raw) {
    const std::string_view kept = text.Keep(std::move(raw));
    std::array<char, 8192> buffer;
    std::size_t n = 0;
    const auto flush = [&] {
      text.Put(std::string_view(buffer.data(), n));
      n = 0;
    };
    for (std::size_t i = 0; i < kept.size();) {
      std::size_t end = i;
      while (end < kept.size() && !kEscaped[static_cast<unsigned char>(kept[end])]) ++end;
      if (end - i >= FilePieces::kReferAtLeast) {
        flush();
        text.Refer(kept.substr(i, end - i));
      } else {
        for (std::size_t at = i; at < end;) {
          if (n == buffer.size()) flush();
          const std::size_t run = std::min(end - at, buffer.size() - n);
          kept.copy(buffer.data() + n, run, at);
          n += run;
          at += run;
        }
      }
      if (end == kept.size()) break;
      if (n + 2 > buffer.size()) flush();
      const char c = kept[end];
      if (c != '\0') {
        buffer[n++] = '\\';
        buffer[n++] = c == '\r' ? 'r' : c == '\n' ? 'n' : c;
      }
      i = end + 1;
    }
    flush();
  }
};

// One line of the header, ended in CR LF.
template <class... Pieces>
void HeaderLine(ScriptWriter& out, const Pieces&... pieces) {
  (out.Put(pieces), ...);
  out.Put("\r\n");
}

}  // namespace

FilePieces MainScriptGenerator::Write(const ProjectModel& model) {
  ScriptWriter out;
  {
    GameSettings settings = ReadGameSettings(model.Other()[kOtherGameSetting]).value_or(GameSettings{});
    const std::string stamp = clock_().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")).toStdString();
    HeaderLine(out, "//File Auto Generated - ", stamp);
    out.Put("var title = \"");
    out.PutEscaped(std::move(settings.title));
    out.Put("\";\r\n");
    HeaderLine(out, "var width = ", std::to_string(settings.width), ";");
    HeaderLine(out, "var height = ", std::to_string(settings.height), ";");
    HeaderLine(out, "var max_fps = ", std::to_string(settings.maxFps), ";");
    HeaderLine(out);
  }
  // One global per object, named as the object's class; its position in the
  // list is what the game data file refers to it by.
  const auto& objects = model.Objects();
  std::vector<int> objectSources(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    objectSources[i] = out.lines.AddSource("object " + objects[i].name);
    // A name as a loaded project may hold it can break its line.
    out.Frame("var g_", objects[i].name, " = " + std::to_string(i) + ";\r\n", objectSources[i]);
  }
  HeaderLine(out);

  for (auto& v : ReadStaticVariables(model.Other()[kOtherStatic]).value_or(std::vector<ScriptVariable>{})) {
    const std::int64_t first = out.line;
    const int source = out.lines.AddSource("static variable " + v.name);
    out.Put("var ");
    out.Take(std::move(v.name));
    out.Put(" = ");
    out.Take(std::move(v.value));
    out.Put(";\n");
    // A value written over more lines is told line by line.
    const std::int64_t count = out.line - first;
    out.lines.Add(first, count, source, nullptr, count > 1);
  }
  for (const auto& script : model.Scripts()) {
    const int source = out.lines.AddSource("script " + script.name);
    out.Function(script.name, source, nullptr, [&] { out.Refer(script.text); });
  }
  out.Put("\n\n");

  for (std::size_t i = 0; i < objects.size(); ++i) {
    auto events = ReadObjectEvents(objects[i].blob);
    const int source = objectSources[i];
    const auto event = [&](std::string_view function, ObjectEvent e, const char* part) {
      out.Function(function, source, part, [&] { out.Take(std::move(events[e])); });
    };
    out.Frame("object ", objects[i].name, "{\n", source);
    event("OnInit", kEventCreate, "Create");
    event("OnRun", kEventRun, "Run");
    if (!events[kEventDraw].empty()) event("OnDraw", kEventDraw, "Draw");
    event("OnEnd", kEventEnd, "End");
    out.Frame("", "", "}\n", source);
  }
  lines_ = std::move(out.lines);
  return std::move(out.text);
}

}  // namespace ORV
