// Builds without the game content (no renderer, no fonts) still run the
// controls' logic: nothing is drawn and text measures 0.
#include "GuiFunctions.h"
#include "GuiPainter.h"

namespace {

class BlankPainter final : public GuiPainter {
 public:
  void DrawSkin(Skin, float, float) override {}
  void DrawSkinOver(Skin, float, float, float, float, uint32_t) override {}
  void DrawSkinPart(Skin, float, float, float) override {}
  void DrawText(float, float, const char*, uint32_t) override {}
  int TextWidth(const char*) const override { return 0; }
  int TextHeight() const override { return 0; }
};

}  // namespace

GuiPainter& ContentGuiPainter() {
  static BlankPainter painter;
  return painter;
}
