// Writes the editor's resource files into the given folder: "default.bin"
// with our procedurally drawn default images, and "class.bin" with the
// script function catalogue of the checked-in manifest.
#include <cstdio>
#include <filesystem>

#include "resources/ClassBin.h"
#include "resources/DefaultBin.h"
#include "projectfile/FileBytes.h"
#include "resources/ScriptApi.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  if (!ORV::WriteFileChecked(folder / "default.bin", ORV::WriteDefaultBin(ORV::BuiltinDefaultBinEntries())) ||
      !ORV::WriteFileChecked(folder / "class.bin", ORV::WriteClassBin(ORV::ManifestCatalogue()))) {
    std::fprintf(stderr, "cannot write the resource files into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
