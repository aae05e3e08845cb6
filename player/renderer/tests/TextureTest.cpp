// Textures from PNG files and PNG bytes in memory, the texture list with
// image sizes, and the sources that give no texture.
#include <functional>
#include <string>

#include "base/tests/TempFolder.h"
#include "base/Exception.h"
#include "PngFixture.h"
#include "renderer/PngReader.h"
#include "RendererFixture.h"

namespace {

// Loads textures from PNG bytes made by EncodePng, through TextureLoadMemory or a file through
// TextureLoad. Decoded texels come back as ARGB, and TextureList records each texture with its
// image size. The fixture routes PNG messages through SetPngMessageSink to RecordTextureBox,
// collecting them in g_textureBoxes for each test. Non-PNG text and damaged data give null plus
// one message. Missing files give null silently, and pictures too large for a device texture raise
// the texture-creation exception.
std::vector<std::string> g_textureBoxes;
void RecordTextureBox(const std::string& text) { g_textureBoxes.push_back(text); }

class TextureTest : public RendererFixture {
 protected:
  void SetUp() override {
    RendererFixture::SetUp();
    g_textureBoxes.clear();
    // Set after the base SetUp and cleared in TearDown before the base teardown, so messages never
    // reach a sink from another test.
    SetPngMessageSink(RecordTextureBox);
  }
  void TearDown() override {
    SetPngMessageSink(nullptr);
    RendererFixture::TearDown();
  }
  TempFolder folder_;
};

struct TexelCase {
  const char* name;
  PngSpec spec;
  std::vector<uint32_t> texels;  // ARGB, rows from the top
};

TEST_F(TextureTest, PngBytesBecomeArgbTexelsAndAListedTexture) {
  // Expected ARGB follows the samples: RGB (10, 20, 30) becomes 0xFF0A141E, and RGBA alpha 200
  // becomes 0xC8. The palette's tRNS covers only its first two entries, so the third stays opaque.
  const TexelCase cases[] = {
      {"RGB is opaque",
       {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {10, 20, 30, 40, 50, 60}, {}, {}},
       {0xFF0A141Eu, 0xFF28323Cu}},
      {"RGBA keeps alpha",
       {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {10, 20, 30, 0, 40, 50, 60, 200}, {}, {}},
       {0x000A141Eu, 0xC828323Cu}},
      {"palette with tRNS",
       {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0, 128}},
       {0x00FF0000u, 0x8000FF00u, 0xFF0000FFu}},
      {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 200}, {}, {}}, {0xFF000000u, 0xFFC8C8C8u}},
      {"grey with alpha",
       {1, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {100, 50, 255, 255}, {}, {}},
       {0x32646464u, 0xFFFFFFFFu}},
  };
  for (const TexelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> png = EncodePng(c.spec);
    Texture9* texture = renderer_->TextureLoadMemory(png.data(), png.size());
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(renderer_->TextureList(), nullptr);
    // The newly loaded texture heads the list with the PNG's own width and height.
    EXPECT_EQ(renderer_->TextureList()->texture, texture);
    EXPECT_EQ(renderer_->TextureList()->width, c.spec.width);
    EXPECT_EQ(renderer_->TextureList()->height, c.spec.height);
    // The texture's width × height must equal the image's texel count, so no padding to larger
    // sizes is allowed.
    ASSERT_EQ(texture->Width() * texture->Height(), c.texels.size());
    EXPECT_EQ(std::vector<uint32_t>(texture->Texels(), texture->Texels() + c.texels.size()), c.texels);
    renderer_->TextureFree(texture);
    // Freeing the texture also removes it from the list.
    EXPECT_EQ(renderer_->TextureList(), nullptr);
  }
  EXPECT_TRUE(g_textureBoxes.empty());
}

TEST_F(TextureTest, SizesAreExactAndTallImagesLoad) {
  // A non-power-of-two picture and a 3000-row one must load at exactly their declared size.
  for (auto [w, h] : {std::pair{100, 30}, std::pair{3, 3000}}) {
    PngSpec spec{w,  h, PNG_COLOR_TYPE_RGB, 8, false, std::vector<uint8_t>(size_t(w) * size_t(h) * 3, 7),
                 {}, {}};
    const std::vector<uint8_t> png = EncodePng(spec);
    Texture9* texture = renderer_->TextureLoadMemory(png.data(), png.size());
    ASSERT_NE(texture, nullptr);
    orv::d3d9::D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(int(desc.Width), w);
    EXPECT_EQ(int(desc.Height), h);
    EXPECT_EQ(renderer_->TextureList()->width, w);
    EXPECT_EQ(renderer_->TextureList()->height, h);
    // Index w × h − 1 is the bottom-right texel, so every row has arrived.
    EXPECT_EQ(texture->Texels()[size_t(w) * size_t(h) - 1], 0xFF070707u);
    renderer_->TextureFree(texture);
  }
}

TEST_F(TextureTest, FilesLoadAndWhatIsNotAPngGivesNoTexture) {
  PngSpec spec{2, 2, PNG_COLOR_TYPE_RGB, 8, false, std::vector<uint8_t>(12, 9), {}, {}};
  const std::vector<uint8_t> png = EncodePng(spec);
  const std::string pngPath = folder_.Path() + "picture.png";
  folder_.Write("picture.png", std::string(png.begin(), png.end()));
  folder_.Write("notes.txt", "just some text\n");

  Texture9* texture = renderer_->TextureLoad(pngPath);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Texels()[0], 0xFF090909u);
  renderer_->TextureFree(texture);

  // A text file gives null with one message. The missing file and the folder below give null with
  // no message.
  EXPECT_EQ(renderer_->TextureLoad(folder_.Path() + "notes.txt"), nullptr);
  EXPECT_EQ(g_textureBoxes, std::vector<std::string>{"readPNG: stream doesn't contain a PNG"});
  g_textureBoxes.clear();
  EXPECT_EQ(renderer_->TextureLoad(folder_.Path() + "missing.png"), nullptr);
  EXPECT_EQ(renderer_->TextureLoad(folder_.Path()), nullptr);  // a folder cannot be opened as a file
  EXPECT_TRUE(g_textureBoxes.empty());

  // In-memory data of length 0 is never taken for a file name, even when
  // its bytes name a readable PNG file.
  EXPECT_EQ(renderer_->TextureLoadMemory(pngPath.c_str(), 0), nullptr);

  // Cutting the last 20 bytes makes the data undecodable: null, and no texture left in the list.
  std::vector<uint8_t> truncated(png.begin(), png.end() - 20);
  EXPECT_EQ(renderer_->TextureLoadMemory(truncated.data(), truncated.size()), nullptr);
  EXPECT_EQ(renderer_->TextureList(), nullptr);
}

TEST_F(TextureTest, PicturesLargerThanADeviceTextureFailAsTextureCreationDoes) {
  PngSpec wide{9000, 1, PNG_COLOR_TYPE_GRAY, 8, false, std::vector<uint8_t>(9000, 1), {}, {}};
  PngSpec tall{1, 8193, PNG_COLOR_TYPE_GRAY, 8, false, std::vector<uint8_t>(8193, 1), {}, {}};
  // Both the 9000-wide and the 8193-tall picture must raise the texture-creation error, whether
  // loaded from memory or from a file.
  for (const PngSpec& spec : {wide, tall}) {
    const std::vector<uint8_t> png = EncodePng(spec);
    folder_.Write("big.png", std::string(png.begin(), png.end()));
    const std::function<Texture9*()> loads[] = {
        [&] { return renderer_->TextureLoadMemory(png.data(), png.size()); },
        [&] { return renderer_->TextureLoad(folder_.Path() + "big.png"); }};
    for (const auto& load : loads) {
      try {
        load();
        ADD_FAILURE() << spec.width << "x" << spec.height << ": no exception";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Error(), "Can't create texture");
        EXPECT_EQ(e.Function(), "Renderer::TextureCreate");
        EXPECT_EQ(e.File(), ".\\Renderer\\Direct3D9\\TextureD3D9");
      }
    }
  }
  EXPECT_TRUE(g_textureBoxes.empty());
  EXPECT_EQ(renderer_->TextureList(), nullptr);
}

// Damaged data fails as any undecodable PNG does, whatever size its header
// declares: no texture, no exception, a libpng error box.
TEST_F(TextureTest, DamagedPngsGiveNoTextureWhateverSizeTheyDeclare) {
  PngSpec small{4, 4, PNG_COLOR_TYPE_GRAY, 8, false, std::vector<uint8_t>(16, 7), {}, {}};
  PngSpec interlaced = small;
  interlaced.interlaced = true;
  const struct {
    PngSpec spec;
    uint32_t width, height;
  } cases[] = {{small, 16385, 1},      {small, 8192, 8193},      {small, 8192, 8192},
               {interlaced, 16385, 1}, {interlaced, 8192, 8192}, {small, 1000000, 1000000}};
  for (const auto& c : cases) {
    g_textureBoxes.clear();
    // The header is made to declare width × height while the data stays that of the 4 × 4 picture.
    const std::vector<uint8_t> png = DeclareSize(EncodePng(c.spec), c.width, c.height);
    // Unlike the undamaged oversized pictures above, these must return null without raising.
    EXPECT_NO_THROW(EXPECT_EQ(renderer_->TextureLoadMemory(png.data(), png.size()), nullptr))
        << c.width << "x" << c.height;
    ASSERT_EQ(g_textureBoxes.size(), 1u) << c.width << "x" << c.height;
    // rfind with position 0 returning 0 means the message starts with that prefix.
    EXPECT_EQ(g_textureBoxes[0].rfind("Error reading PNG file:\n ", 0), 0u) << g_textureBoxes[0];
  }
  EXPECT_EQ(renderer_->TextureList(), nullptr);
}

}  // namespace
