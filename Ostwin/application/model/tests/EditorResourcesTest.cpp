// The editor's resource files at start: read when they are there; a
// missing or damaged "default.bin" is reported once and the built-in images
// take its place.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "resources/ClassBin.h"
#include "EditorResources.h"
#include "projectfile/FileBytes.h"
#include "RecordedMessages.h"

namespace ORV {
namespace {

using namespace ORV::testing;

TEST(EditorResources, DefaultBinMissingOrDamagedIsReportedAndTheBuiltinImagesServe) {
  const std::vector<DefaultBinEntry> one = {BuiltinDefaultBinEntries().at(1)};
  const struct {
    const char* what;
    std::string defaultBin;  // empty: no file
    bool reported;
    std::size_t guiImages;
  } cases[] = {
      {"a file of one skin", WriteDefaultBin(one), false, 1},
      {"the built-in file", WriteDefaultBin(BuiltinDefaultBinEntries()), false, 8},
      {"no file", "", true, 8},
      {"a wrong header", "xa\x7F\x01", true, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir root;
    const std::filesystem::path folder = root.path().toStdString();
    if (!c.defaultBin.empty()) {
      ASSERT_TRUE(WriteFileChecked(folder / "default.bin", c.defaultBin));
    }
    ASSERT_TRUE(WriteFileChecked(folder / "class.bin", WriteClassBin({{"group", {{"f", {"x"}}}}})));
    DefaultImages images;
    ScriptApiCatalogue catalogue;
    RecordedMessages messages;
    LoadEditorResources(folder, images, catalogue, messages);
    EXPECT_EQ(messages.shown,
              c.reported ? std::vector<std::string>{kDefaultBinMissing} : std::vector<std::string>{});
    EXPECT_EQ(images.guiImages.size(), c.guiImages);
    EXPECT_EQ(images.defaultImage.isNull(), !c.reported && c.guiImages == 1);
    // A game gets what the file lacks in the built-in form.
    EXPECT_EQ(ValidateGameImages(images).replaced.size(), c.guiImages == 1 ? 8u : 0u);
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].name, "group");
  }
}

}  // namespace
}  // namespace ORV
