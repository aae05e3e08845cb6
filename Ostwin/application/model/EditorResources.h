#pragma once
// The editor's own resource files, read once at start from the editor's
// folder: "class.bin" (the script function catalogue; missing: empty) and
// "default.bin" (the GUI skin images and the particle sheet). Main owns
// what they are read into.
#include <filesystem>

#include "resources/DefaultBin.h"
#include "seams/MessageSink.h"
#include "resources/ScriptApi.h"

namespace ORV {

inline constexpr const char* kDefaultBinMissing = "Cannot import defauld.bin file";

// A missing or damaged "default.bin" shows kDefaultBinMissing once and the
// built-in images serve in its place.
void LoadEditorResources(const std::filesystem::path& editorFolder, DefaultImages& images,
                         ScriptApiCatalogue& catalogue, MessageSink& messages);

}  // namespace ORV
