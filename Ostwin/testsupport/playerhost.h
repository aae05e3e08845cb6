#pragma once
// A script host set up the way the player sets up its own before it
// compiles "main.script": the language's libraries, the constant pi and
// every engine function of the manifest (as functions that do nothing),
// then the text compiled under the unit name "GLOBAL". The tests compile
// generated main scripts with it to show what the player would make of them.
#include <optional>
#include <string>
#include <vector>

#include "gs.h"
#include "resources/ScriptApi.h"

namespace ORV::testing {

class PlayerHost {
 public:
  // Without engine functions the host holds only what the language
  // registers itself.
  explicit PlayerHost(bool withEngineFunctions = true) {
    gsStateClear(&heap_);
    gsStateCreateTables(&heap_);
    context_ = gsNewContext(&heap_);
    gsRegisterBaseLibrary(context_);
    gsRegisterStrLibrary(context_);
    gsRegisterTabLibrary(context_);
    gsRegisterConstant(context_, 3.1415927f);
    for (const auto& g : ScriptApiManifest())
      if (withEngineFunctions && g.origin == ScriptApiOrigin::Engine)
        for (const auto& f : g.group.functions)
          gsRegisterFunction(context_, f.name.c_str(), [](gsContext*) {});
  }
  ~PlayerHost() {
    gsFreeContext(context_);
    gsStateFree(&heap_);
  }
  PlayerHost(const PlayerHost&) = delete;
  PlayerHost& operator=(const PlayerHost&) = delete;

  // The compile status: 0 when the script compiled and its top level ran.
  int Compile(const std::string& text) { return gsCompileString(context_, text.c_str(), "GLOBAL"); }

  // The tag of the global (5: an object class, 4: a function), -1 for none.
  int Tag(const std::string& name) {
    const int i = gsFindGlobal(context_, name.c_str());
    return i < 0 ? -1 : gsGlobalTag(context_, i);
  }
  std::optional<float> Number(const std::string& name) {
    float v = 0;
    const int i = gsFindGlobal(context_, name.c_str());
    return i >= 0 && gsGlobalNumber(context_, i, &v) ? std::optional(v) : std::nullopt;
  }
  std::optional<std::string> String(const std::string& name) {
    int length = 0;
    const int i = gsFindGlobal(context_, name.c_str());
    const char* text = i < 0 ? nullptr : gsGlobalString(context_, i, &length);
    return text ? std::optional(std::string(text, std::size_t(length))) : std::nullopt;
  }

  // The names of the function globals, in index order: before anything is
  // compiled, the ones the host registered.
  std::vector<std::string> HostFunctions() {
    std::vector<std::string> names;
    for (int i = 0; gsGlobalTag(context_, i) >= 0; ++i) {
      int length = 0;
      const char* name = gsGlobalName(context_, i, &length);
      if (gsGlobalTag(context_, i) == GS_FUNCTION) names.emplace_back(name, std::size_t(length));
    }
    return names;
  }

 private:
  gsState heap_;
  gsContext* context_ = nullptr;
};

}  // namespace ORV::testing
