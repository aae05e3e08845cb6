#pragma once
// Builds projects through the model for the tests of what a run writes:
// items are created with NewItem and then given raw names and contents, as
// a loaded project can hold them; and joins what a run writes into one
// string for the tests to read.
#include <string>
#include <string_view>
#include <vector>

#include "gameoutput/MainScript.h"
#include "savedformats/GameSettings.h"
#include "model/ImageHelpers.h"
#include "savedformats/MapBlob.h"
#include "savedformats/ObjectBlob.h"
#include "model/ProjectModel.h"
#include "savedformats/StaticVariables.h"

namespace ORV::testing {

template <ResourceKind K>
RecordOf<K>& Append(ProjectModel& m, const std::string& name) {
  const int pos = m.NewItem(K, m.Count(K) - 1);
  auto& r = m.At<K>(pos);
  r.name = name;
  return r;
}

inline ScriptRecord& AddScript(ProjectModel& m, const std::string& name, const std::string& text = {}) {
  auto& s = Append<ResourceKind::Script>(m, name);
  s.text = text;
  return s;
}

inline ObjectRecord& AddObject(ProjectModel& m, const std::string& name,
                               std::vector<std::string> events = {"", "", "", ""}, int spriteId = -1) {
  auto& o = Append<ResourceKind::Object>(m, name);
  ObjectBlob blob;
  blob.events = std::move(events);
  o.blob = WriteObjectBlob(blob);
  o.spriteId = spriteId;
  return o;
}

inline QImage Filled(int w, int h, QColor c) {
  QImage img = TransparentImage(w, h);
  img.fill(c);
  return img;
}

inline SpriteRecord& AddSprite(ProjectModel& m, const std::string& name, std::vector<QImage> frames,
                               int ox = 0, int oy = 0) {
  auto& s = Append<ResourceKind::Sprite>(m, name);
  s.frames = std::move(frames);
  s.originX = ox;
  s.originY = oy;
  return s;
}

inline LayerRecord& AddLayer(ProjectModel& m, const std::string& name, const MapBlob& map) {
  auto& l = Append<ResourceKind::Layer>(m, name);
  l.mapBlob = WriteMapBlob(map);
  return l;
}

inline void SetStatics(ProjectModel& m, const std::vector<ScriptVariable>& vars) {
  m.OtherEntry(kOtherStatic) = WriteStaticVariables(vars);
}

inline void SetGame(ProjectModel& m, const GameSettings& g) {
  m.OtherEntry(kOtherGameSetting) = WriteGameSettings(g);
}

// A run file's pieces as one string: a copy of them all.
inline std::string Joined(const FilePieces& pieces) {
  std::string all;
  all.reserve(static_cast<std::size_t>(pieces.Size()));
  for (const std::string_view part : pieces.Parts()) all += part;
  return all;
}

// The main script as Run writes it: the generator's pieces in order.
inline std::string MainScriptText(MainScriptGenerator& generator, const ProjectModel& m) {
  return Joined(generator.Write(m));
}

// A main script's lines, the first at index 0, as the player's compiler
// counts them: a line ends at a line feed (a carriage return stays in it).
inline std::vector<std::string> ScriptLines(const std::string& text) {
  std::vector<std::string> lines{""};
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

}  // namespace ORV::testing
