/*
 * Loads the script catalogue, then the default images, falling back to the built-in images when
 * default.bin cannot be loaded.
 */
#include "EditorResources.h"

#include "resources/ClassBin.h"

namespace ORV {

void LoadEditorResources(const std::filesystem::path& editorFolder, DefaultImages& images,
                         ScriptApiCatalogue& catalogue, MessageSink& messages) {
  LoadClassBin(editorFolder, catalogue);
  if (LoadDefaultBin(editorFolder, images)) return;
  messages.Show(kDefaultBinMissing);
  // Reset first, so nothing a failed load left in images mixes with the built-in ones.
  images = DefaultImages{};
  ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images);
}

}  // namespace ORV
