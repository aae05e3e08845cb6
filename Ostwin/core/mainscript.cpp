/*
 * Builds main.script text from the project model. GenerateScript writes the body and, as a side
 * effect, refills variables_ with one (object name, index) pair per object; GenerateScriptHeader
 * writes those pairs as g_ globals. The body must therefore be generated before the header, which
 * Generate ensures before putting the header in front.
 */
#include "mainscript.h"

#include "gamesettings.h"
#include "objectblob.h"
#include "staticvariables.h"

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
      // NUL bytes are dropped rather than escaped.
      case '\0':
        break;
      default:
        out += c;
    }
  }
  return out;
}

MainScriptGenerator::MainScriptGenerator(Clock clock) : clock_(std::move(clock)) {}

std::string MainScriptGenerator::GenerateScript(const ProjectModel& model) {
  std::string body;
  // Unreadable static variables give an empty list instead of a failure.
  for (const auto& v :
       ReadStaticVariables(model.Other()[kOtherStatic]).value_or(std::vector<ScriptVariable>{}))
    body += "var " + v.name + " = " + v.value + ";\n";
  for (const auto& script : model.Scripts()) body += script.name + "()\n{\n" + script.text + "\n}\n";
  body += "\n\n";

  // Cleared so that a later generation does not append to the previous globals.
  variables_.clear();
  const auto& objects = model.Objects();
  // The value is the object's index in decimal, so the third object's global becomes "2".
  for (std::size_t i = 0; i < objects.size(); ++i) variables_.push_back({objects[i].name, std::to_string(i)});

  auto event = [](std::string_view name, const std::string& text) {
    return std::string(name) + "()\n{\n" + text + "\n}\n";
  };
  for (const auto& object : objects) {
    const auto events = ReadObjectEvents(object.blob);
    body += "object " + object.name + "{\n";
    body += event("OnInit", events[kEventCreate]);
    body += event("OnRun", events[kEventRun]);
    // OnDraw is written only when the draw event has text; the other three events are always
    // written, even when empty.
    if (!events[kEventDraw].empty()) body += event("OnDraw", events[kEventDraw]);
    body += event("OnEnd", events[kEventEnd]) + "}\n";
  }
  return body;
}

std::string MainScriptGenerator::GenerateScriptHeader(const ProjectModel& model) const {
  // Missing or unreadable settings fall back to a default GameSettings.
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
  // The body is generated in its own statement because the operands of + are not sequenced;
  // without that, the header could read the previous run's variables_.
  return GenerateScriptHeader(model) + body;
}

}  // namespace ORV
