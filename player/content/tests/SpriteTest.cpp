// Animated sprites: cutting frames from files and strips, frame wrap,
// deletion keeping indexes, the sprite colour, a full list, undecodable
// strips, and the draw functions' logging.
#include "ContentFixture.h"
#include "GameDataWriter.h"

namespace {

// One frame's region in its texture. Tests compare whole lists of these with exact float equality.
struct Frame {
  float x, y, w, h;
};

// Lists a sprite's frame regions in frame order, so a whole sprite can be compared against one
// expected list.
std::vector<Frame> Frames(const ISprite& s) {
  std::vector<Frame> out;
  for (const auto& f : s.frames) out.push_back({f->RegionX(), f->RegionY(), f->Width(), f->Height()});
  return out;
}

// Sits in the same anonymous namespace as Frame, so argument-dependent lookup finds it when
// std::vector's == compares the elements.
bool operator==(const Frame& a, const Frame& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

class SpriteTest : public ContentFixture {
 protected:
  SpriteList& sprites() { return content().sprites; }
  // Writes a solid PNG named after its size and returns its path. The default colour is opaque
  // red, and two calls with the same size reuse one file name.
  std::string Png(int w, int h, uint32_t argb = 0xFFFF0000) {
    return File("img" + std::to_string(w) + "x" + std::to_string(h) + ".png", SolidPng(w, h, argb));
  }
};

TEST_F(SpriteTest, CreateExtCutsRowByRowPastTheEdges) {
  // Frames are cut row by row wherever a frame's origin lies inside the image, even when it runs
  // past the edge. For 100x50 cut into 30x30, origins fall at x 0, 30, 60, 90 and y 0, 30, which
  // gives 8 frames. A negative, oversized or zero size gives one frame of the whole image.
  const struct {
    int imageW, imageH, w, h;
    std::vector<Frame> frames;
  } cases[] = {
      {100,
       50,
       30,
       30,
       {{0, 0, 30, 30},
        {30, 0, 30, 30},
        {60, 0, 30, 30},
        {90, 0, 30, 30},
        {0, 30, 30, 30},
        {30, 30, 30, 30},
        {60, 30, 30, 30},
        {90, 30, 30, 30}}},
      {90, 30, 30, 30, {{0, 0, 30, 30}, {30, 0, 30, 30}, {60, 0, 30, 30}}},
      {64, 64, -5, 500, {{0, 0, 64, 64}}},
      {64, 64, 0, 0, {{0, 0, 64, 64}}},  // sprite_create
  };
  for (const auto& c : cases) {
    const int index = sprites().SpriteCreateExt(Png(c.imageW, c.imageH), c.w, c.h);
    ASSERT_GE(index, 0);
    const ISprite& s = *sprites().Get(index);
    EXPECT_EQ(Frames(s), c.frames) << c.imageW << "x" << c.imageH << " by " << c.w << "x" << c.h;
  }
}

// A region inside the 64x32 image is kept as given. The out-of-range and all-zero regions below
// fall back to the whole image.
TEST_F(SpriteTest, CreatePartAndTheRegionRules) {
  const std::string file = Png(64, 32);
  const struct {
    int x, y, w, h;
    Frame frame;
  } cases[] = {
      {8, 4, 16, 8, {8, 4, 16, 8}},
      {-1, 40, 0, 100, {0, 0, 64, 32}},
      {0, 0, 0, 0, {0, 0, 64, 32}},
  };
  for (const auto& c : cases) {
    const int index = sprites().SpriteCreatePart(file, c.x, c.y, c.w, c.h);
    ASSERT_GE(index, 0);
    EXPECT_EQ(Frames(*sprites().Get(index)), std::vector<Frame>{c.frame}) << c.x << "," << c.y;
  }
}

// A failed load reserves no slot, unlike a failed import, so Count stays 0.
TEST_F(SpriteTest, MissingFilesAreLoggedAndGiveMinusOne) {
  EXPECT_EQ(sprites().SpriteCreate("nope.png"), -1);
  EXPECT_EQ(sprites().SpriteCreateExt("nope.png", 4, 4), -1);
  EXPECT_EQ(sprites().SpriteCreatePart("nope.png", 1, 1, 4, 4), -1);
  EXPECT_TRUE(Logged("Error: sprite_create_ext - Cannot load file 'nope.png'"));
  EXPECT_TRUE(Logged("Error: sprite_create_part - Cannot load file 'nope.png'"));
  EXPECT_EQ(sprites().Count(), 0);
}

// A directory exists on disk but cannot be loaded as an image, and it takes the same failure path
// as a missing file.
TEST_F(SpriteTest, AFolderIsAFileThatCannotBeRead) {
  const std::string folder = dir_.Path() + "frames.png";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  EXPECT_EQ(sprites().SpriteCreateExt(folder, 4, 4), -1);
  EXPECT_EQ(sprites().SpriteCreatePart(folder, 1, 1, 4, 4), -1);
  EXPECT_TRUE(Logged("Error: sprite_create_ext - Cannot load file '" + folder + "'"));
  EXPECT_TRUE(Logged("Error: sprite_create_part - Cannot load file '" + folder + "'"));
  EXPECT_EQ(sprites().Count(), 0);
}

// A 64-pixel-wide texture holds two 32-pixel frames a row, so the five frames wrap onto rows at y
// 0, 32 and 64. The last row holds one frame.
TEST_F(SpriteTest, ImportCutsAStripWrappingAtTheTextureWidth) {
  const auto png = SolidPng(64, 96, 0xFF00FF00);
  const int index = sprites().SpriteImport(png.data(), png.size(), 32, 32, 5);
  ASSERT_EQ(index, 0);
  const std::vector<Frame> expected = {
      {0, 0, 32, 32}, {32, 0, 32, 32}, {0, 32, 32, 32}, {32, 32, 32, 32}, {0, 64, 32, 32}};
  EXPECT_EQ(Frames(*sprites().Get(index)), expected);
  EXPECT_EQ(sprites().Get(index)->frameWidth, 32);
}

// Frames far past the strip's edges: their positions are counted without
// overflow (65535 rows of 65535 pixels pass any 32-bit counter).
TEST_F(SpriteTest, ImportOfHugeFramesOverATinyStripCountsPositionsExactly) {
  const auto png = SolidPng(1, 1, 0xFF00FF00);
  const int index = sprites().SpriteImport(png.data(), png.size(), 65535, 65535, 65535);
  ASSERT_EQ(index, 0);
  const ISprite& sprite = *sprites().Get(index);
  // A 1-pixel strip fits one frame a row, so each frame starts a row of its own at x 0 and y = i *
  // 65535. The last one, 65534 * 65535, lies past INT32_MAX.
  ASSERT_EQ(sprite.frames.size(), 65535u);
  EXPECT_EQ(sprite.frames[0]->RegionY(), 0.f);
  EXPECT_EQ(sprite.frames[1]->RegionY(), 65535.f);
  EXPECT_EQ(sprite.frames[65534]->RegionY(), 65534.f * 65535.f);
  EXPECT_EQ(sprite.frames[65534]->RegionX(), 0.f);
}

// A strip wider than any texture is laid out again into the fewest rows of
// whole frames that hold them, the frames spread evenly over the rows, so
// the texture is no larger than the frames need; every frame keeps its own
// picture, in order, and the cells past the last frame are transparent.
// Strips past a million pixels, which libpng refuses unless told otherwise,
// are read too.
TEST_F(SpriteTest, ImportOfAStripWiderThanAnyTextureKeepsEveryFrame) {
  using namespace orv::d3d9;
  // The cases put at most 8192 / w frames in a row. Rows are the count divided by that, rounded
  // up, and columns are the count divided by the rows, rounded up. For 130 frames 128 wide: 64 a
  // row at most, so 3 rows, and ceil(130 / 3) = 44 columns, which gives 132 cells with 2 empty.
  const struct {
    int w, h, n;
    int columns, rows;  // of the texture's frames
  } cases[] = {
      {128, 128, 100, 50, 2},     // 12,800 pixels wide
      {16, 16, 65535, 512, 128},  // 1,048,560 pixels wide
      {8192, 1, 129, 1, 129},     // 1,056,768 pixels wide, a frame as wide as a texture
      {1, 4, 8193, 4097, 2},      // a frame more than a texture's row: not a whole texture
      {128, 2, 130, 44, 3},       // 64 frames a row at most: three rows of 44, two cells empty
  };
  // Gives each frame index its own opaque colour: the low byte goes to red, the high byte to
  // green, and blue is fixed. Indexes up to 65534 fit, and no colour equals the 0 of an empty
  // cell.
  auto colour = [](int i) {
    return uint32_t(0xFF000000u | uint32_t(i & 0xFF) << 16 | uint32_t(i >> 8) << 8 | 0x40u);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " frames of " + std::to_string(c.w) + " x " + std::to_string(c.h));
    PngSpec spec;
    spec.width = c.w * c.n;
    spec.height = c.h;
    spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    // The pixel buffer is sized in size_t, four bytes a pixel stored as R, G, B, A.
    spec.rows.resize(size_t(spec.width) * size_t(spec.height) * 4);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < spec.width; ++x) {
        const uint32_t k = colour(x / c.w);
        uint8_t* p = spec.rows.data() + (size_t(y) * size_t(spec.width) + size_t(x)) * 4;
        p[0] = uint8_t(k >> 16), p[1] = uint8_t(k >> 8), p[2] = uint8_t(k), p[3] = uint8_t(k >> 24);
      }
    const auto png = EncodePng(spec);
    ASSERT_FALSE(png.empty());
    const int index = sprites().SpriteImport(png.data(), png.size(), c.w, c.h, c.n);
    ASSERT_GE(index, 0);
    ASSERT_NE(sprites().Get(index), nullptr);
    const ISprite& sprite = *sprites().Get(index);
    ASSERT_EQ(sprite.frames.size(), size_t(c.n));
    // Every frame is read through frame 0's texture, so all frames are expected to share one
    // texture.
    Texture9* texture = sprite.frames[0]->GetTexture();
    ASSERT_NE(texture, nullptr);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, uint32_t(c.columns * c.w));
    EXPECT_EQ(desc.Height, uint32_t(c.rows * c.h));
    D3DLOCKED_RECT locked{};
    // Rows are addressed through locked.Pitch, which may be wider than the texture's width in
    // bytes.
    ASSERT_FALSE(Failed(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)));
    for (int i = 0; i < c.n; ++i) {
      const QuadSprite& f = *sprite.frames[size_t(i)];
      EXPECT_EQ(f.Width(), float(c.w));
      ASSERT_EQ(f.RegionX(), float((i % c.columns) * c.w)) << i;
      ASSERT_EQ(f.RegionY(), float((i / c.columns) * c.h)) << i;
      // Only each frame's top-left and bottom-right pixels are checked, read as 32-bit ARGB
      // values.
      for (const auto& [dx, dy] : {std::pair{0, 0}, {c.w - 1, c.h - 1}}) {
        const int x = int(f.RegionX()) + dx, y = int(f.RegionY()) + dy;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                            size_t(y) * size_t(locked.Pitch));
        ASSERT_EQ(row[x], colour(i)) << "frame " << i << " at " << dx << "," << dy;
      }
    }
    // Cells after the last frame are counted in int64_t. Only each empty cell's top-left pixel is
    // checked.
    for (int64_t cell = c.n; cell < int64_t(c.columns) * c.rows; ++cell) {
      const int64_t x = (cell % c.columns) * c.w, y = (cell / c.columns) * c.h;
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                          size_t(y) * size_t(locked.Pitch));
      EXPECT_EQ(row[x], 0u) << "cell " << cell;
    }
    texture->UnlockRect(0);
    // Each sprite is deleted before the next case, so its large texture does not stay alive
    // alongside the next one.
    sprites().SpriteDelete(index);
  }
}

// A failed import still takes the next index and leaves it empty, so the good import after the
// failures gets index 3. Headers that declare 16385x1 or 8192x8193 fail the same way.
TEST_F(SpriteTest, UndecodableStripKeepsItsSlotEmpty) {
  const auto good = SolidPng(8, 8, 0xFF0000FF);
  const std::vector<uint8_t> junk = {1, 2, 3};
  // Damaged data declaring more than any texture holds is undecodable too.
  const auto wide = DeclareSize(good, 16385, 1), tall = DeclareSize(good, 8192, 8193);
  EXPECT_EQ(sprites().SpriteImport(good.data(), good.size(), 8, 8, 1), 0);
  EXPECT_EQ(sprites().SpriteImport(junk.data(), junk.size(), 8, 8, 1), 1);
  EXPECT_EQ(sprites().SpriteImport(nullptr, 0, 8, 8, 1), 2);
  EXPECT_EQ(sprites().SpriteImport(good.data(), good.size(), 8, 8, 1), 3);
  EXPECT_EQ(sprites().SpriteImport(wide.data(), wide.size(), 8, 8, 1), 4);
  EXPECT_EQ(sprites().SpriteImport(tall.data(), tall.size(), 8, 8, 1), 5);
  EXPECT_EQ(sprites().Get(1), nullptr);
  EXPECT_EQ(sprites().Get(2), nullptr);
  EXPECT_NE(sprites().Get(3), nullptr);
  EXPECT_EQ(sprites().Get(4), nullptr);
  EXPECT_EQ(sprites().Get(5), nullptr);
  EXPECT_TRUE(Logged("Error: sprite_import - Cannot read image"));
  OpenFrame();
  sprites().SpriteDraw(1, 0, 0);
  CloseFrame();
  EXPECT_TRUE(Logged("Error: sprite_draw - sprite don't exists"));
}

// A frame past the end becomes 0 rather than wrapping by modulo, so 7 gives 0, not 3. A negative
// frame becomes the last one.
TEST_F(SpriteTest, FrameWrapsBothWays) {
  const int s = sprites().SpriteCreateExt(Png(40, 10), 10, 10);
  ASSERT_EQ(sprites().Get(s)->frames.size(), 4u);
  const struct { int frame, expected; } cases[] = {{2, 2}, {7, 0}, {-1, 3}, {3, 3}, {4, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(sprites().SpriteSetFrame(c.frame, s), c.expected) << c.frame;
    EXPECT_EQ(sprites().Get(s)->currentFrame, c.expected);
  }
  // The loop's last case, 4, left the sprite on frame 0.
  EXPECT_EQ(Call(EngineSpriteGetFrame, {float(s)}), std::vector<float>{0});
  Call(EngineSpriteFrame, {float(s), 2.f});
  EXPECT_EQ(Call(EngineSpriteGetFrame, {float(s)}), std::vector<float>{2});
}

TEST_F(SpriteTest, DeletionEmptiesTheSlotAndKeepsLaterIndexes) {
  // Widths are 8 to 11, so sprite 3 is 11 pixels wide.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(sprites().SpriteCreate(Png(8 + i, 8)), i);
  const size_t texturesBefore = [&] {
    size_t n = 0;
    for (auto* t = renderer_->TextureList(); t; t = t->next) ++n;
    return n;
  }();
  // Deleting one sprite must release exactly one texture from the renderer's linked list.
  Call(EngineSpriteDelete, {2.f});
  size_t texturesAfter = 0;
  for (auto* t = renderer_->TextureList(); t; t = t->next) ++texturesAfter;
  EXPECT_EQ(texturesAfter, texturesBefore - 1);
  // The emptied slot still counts, and later indexes keep their sprites.
  EXPECT_EQ(sprites().Count(), 4);
  OpenFrame();
  Call(EngineSpriteDraw, {2.f, 0.f, 0.f});
  CloseFrame();
  EXPECT_TRUE(Logged("Error: sprite_draw - sprite don't exists"));
  EXPECT_EQ(Call(EngineSpriteGetWidth, {3.f}), std::vector<float>{11});
  EXPECT_EQ(Call(EngineSpriteGetWidth, {2.f}), std::vector<float>{0});
  Call(EngineSpriteDelete, {2.f});  // twice: nothing
  Call(EngineSpriteDelete, {99.f});
  // A new sprite gets the next index, 4, and emptied slot 2 is not reused.
  EXPECT_EQ(sprites().SpriteCreate(Png(8, 8)), 4);
}

TEST_F(SpriteTest, QueriesAndSettersOnInvalidIndexes) {
  const int s = sprites().SpriteCreateExt(Png(20, 10), 10, 10);
  for (gsNativeFunction query : {EngineSpriteGetWidth, EngineSpriteGetHeight, EngineSpriteGetFrame,
                                 EngineSpriteGetFrameCount, EngineSpriteIsPlay})
    for (float bad : {-1.f, 5.f, 2048.f}) EXPECT_EQ(Call(query, {bad}), std::vector<float>{0});
  EXPECT_EQ(Call(EngineSpriteGetFrameCount, {float(s)}), std::vector<float>{2});
  EXPECT_EQ(Call(EngineSpriteGetHeight, {float(s)}), std::vector<float>{10});
  Call(EngineSpritePlay, {float(s)});
  EXPECT_EQ(Call(EngineSpriteIsPlay, {float(s)}), std::vector<float>{1});
  EXPECT_EQ(Call(EngineSpriteGetFrame, {float(s)}), std::vector<float>{0});  // play advances nothing
  Call(EngineSpriteStop, {float(s)});
  EXPECT_EQ(Call(EngineSpriteIsPlay, {float(s)}), std::vector<float>{0});
  Call(EngineSpriteHotspot, {float(s), 3.f, 4.f});
  // The hotspot is set on every frame of the sprite.
  for (const auto& f : sprites().Get(s)->frames) EXPECT_EQ(f->HotspotX(), 3.f);
  Call(EngineSpriteHotspot, {7.f, 3.f, 4.f});
  Call(EngineSpriteDeleteFrame, {float(s), 0.f});
  // The frame count is still 2 after the delete-frame call.
  EXPECT_EQ(sprites().Get(s)->frames.size(), 2u);
  // Wrong kinds push nothing.
  EXPECT_TRUE(Call(EngineSpriteGetWidth, {std::string("0")}).empty());
  EXPECT_TRUE(Call(EngineSpriteCreate, {1.f}).empty());
}

TEST_F(SpriteTest, SpriteColourRules) {
  const struct {
    float rgb, alpha;
    uint32_t colour;
  } cases[] = {{float(0xFF0000), 300, 0xFFFF0000},
               {float(0xFF0000), -1, 0x00FF0000},
               {float(0x2000100), 128, 0x80000100},
               {12.7f, 255.9f, 0xFF00000C}};
  for (const auto& c : cases) {
    Call(EngineSpriteColor, {c.rgb, c.alpha});
    EXPECT_EQ(sprites().color, c.colour) << c.rgb << " " << c.alpha;
  }
}

TEST_F(SpriteTest, DrawAppliesHotspotAndColour) {
  const int s = sprites().SpriteCreate(Png(8, 8, 0xFFFFFFFF));
  sprites().SpriteSetHotspot(s, 4, 4);
  // The colour tints the white sprite green.
  Call(EngineSpriteColor, {float(0x00FF00), 255.f});
  OpenFrame(0xFF000000);
  Call(EngineSpriteDraw, {float(s), 20.f, 20.f});
  Call(EngineSpriteDrawStretch, {float(s), 40.f, 40.f, 60.f, 50.f});
  CloseFrame();
  // Pixel reads without alpha, so the black background reads 0. With hotspot 4,4, a draw at 20,20
  // covers pixels 16 to 23.
  EXPECT_EQ(Pixel(16, 16), 0x00FF00u);
  EXPECT_EQ(Pixel(23, 23), 0x00FF00u);
  EXPECT_EQ(Pixel(15, 16), 0u);
  EXPECT_EQ(Pixel(24, 20), 0u);
  EXPECT_EQ(Pixel(59, 49), 0x00FF00u);
  EXPECT_EQ(Pixel(61, 45), 0u);
}

TEST_F(SpriteTest, DrawRegionKeepsFractionalRegionsAndRestoresTheFrame) {
  const int s = sprites().SpriteCreate(Png(8, 8, 0xFFFFFFFF));
  Call(EngineSpriteColor, {float(0x00FF00), 255.f});
  OpenFrame(0xFF000000);
  // The region is 4.7 pixels square at 20,20, so it covers pixel 24 but not pixel 25.
  Call(EngineSpriteDrawRegion, {float(s), 20.f, 20.f, 0.f, 0.f, 4.7f, 4.7f});
  Call(EngineSpriteDraw, {float(s), 40.f, 40.f});
  CloseFrame();
  EXPECT_EQ(Pixel(24, 24), 0x00FF00u);  // the region reaches 24.7
  EXPECT_EQ(Pixel(25, 22), 0u);
  EXPECT_EQ(Pixel(47, 47), 0x00FF00u);  // the whole frame again
  // Drawing a region leaves the frame's own width at the full 8 pixels.
  EXPECT_EQ(sprites().Get(s)->frames[0]->Width(), 8.f);
}

TEST_F(SpriteTest, FullListReleasesTheTextureAndGivesMinusOne) {
  const auto png = SolidPng(2, 2, 0xFFFFFFFF);
  // Imports of null data fail but each still takes a slot, so these calls fill the list to
  // capacity.
  for (int i = 0; i < SpriteList::kCapacity; ++i) sprites().SpriteImport(nullptr, 0, 1, 1, 0);
  ASSERT_EQ(sprites().Count(), SpriteList::kCapacity);
  EXPECT_EQ(sprites().SpriteImport(png.data(), png.size(), 2, 2, 1), -1);
  EXPECT_EQ(sprites().SpriteCreate(File("a.png", png)), -1);
  // When the list is full, the texture decoded for the rejected sprite is released, which leaves
  // the renderer with no textures.
  EXPECT_EQ(renderer_->TextureList(), nullptr);
  EXPECT_TRUE(Logged("Error: sprite_create - Cannot create sprite"));
  EXPECT_TRUE(Logged("Error: sprite_import - Cannot create sprite"));
}
