// The running player's GuiPainter: the skin quads the data reader cut and
// the current (default) font of the game content. Before the content exists
// it draws nothing and measures 0.
#include "content/Content.h"
#include "GuiFunctions.h"
#include "GuiPainter.h"

namespace {

class ContentPainter final : public GuiPainter {
 public:
  void DrawSkin(Skin skin, float x, float y) override {
    if (QuadSprite* quad = Quad(skin)) quad->Render(x, y);
  }

  void DrawSkinOver(Skin skin, float x1, float y1, float x2, float y2, uint32_t colour) override {
    QuadSprite* quad = Quad(skin);
    if (!quad) return;
    // A copy takes the colour, so the shared skin keeps its own colours.
    ::Quad stretched = quad->GetQuad();
    const float corners[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (int i = 0; i < 4; ++i) {
      stretched.v[i].x = corners[i][0];
      stretched.v[i].y = corners[i][1];
      stretched.v[i].colour = colour;
    }
    g_content->renderer->RenderQuad(stretched);
  }

  void DrawSkinPart(Skin skin, float width, float x, float y) override {
    QuadSprite* quad = Quad(skin);
    if (!quad) return;
    const SkinSize size = SkinSizeOf(skin);
    quad->SetTextureRect(0, 0, width, size.height);
    quad->Render(x, y);
  }

  void DrawText(float x, float y, const char* text, uint32_t colour) override {
    if (Font* font = CurrentFont()) font->Render(x, y, text, colour, 1.f, 0.f);
  }

  int TextWidth(const char* text) const override {
    const Font* font = CurrentFont();
    return font ? font->GetStringWidth(text, true) : 0;
  }

  int TextHeight() const override {
    const Font* font = CurrentFont();
    return font ? font->Height() : 0;
  }

 private:
  static QuadSprite* Quad(Skin skin) {
    if (!g_content) return nullptr;
    const auto& skins = g_content->gameImages.skins;
    const size_t index = static_cast<size_t>(skin);
    return index < skins.size() ? skins[index].get() : nullptr;
  }
  static Font* CurrentFont() { return g_content ? g_content->fonts.Current() : nullptr; }
};

}  // namespace

GuiPainter& ContentGuiPainter() {
  static ContentPainter painter;
  return painter;
}
