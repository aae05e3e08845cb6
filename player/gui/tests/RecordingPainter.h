// A GuiPainter that records what the controls draw, with a font of 7 pixels
// a character and 14 pixels a line.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "gui/GuiPainter.h"

struct PaintCall {
  enum Op { kSkin, kSkinOver, kSkinPart, kText } op;
  Skin skin;
  float x, y;
  float x2 = 0, y2 = 0;  // the far corner of kSkinOver; the width of kSkinPart in x2
  std::string text = {};
  uint32_t colour = 0;
};

class RecordingPainter : public GuiPainter {
 public:
  static constexpr int kCharWidth = 7, kLineHeight = 14;

  void DrawSkin(Skin skin, float x, float y) override { calls.push_back({PaintCall::kSkin, skin, x, y}); }
  void DrawSkinOver(Skin skin, float x1, float y1, float x2, float y2, uint32_t colour) override {
    calls.push_back({PaintCall::kSkinOver, skin, x1, y1, x2, y2, "", colour});
  }
  void DrawSkinPart(Skin skin, float width, float x, float y) override {
    calls.push_back({PaintCall::kSkinPart, skin, x, y, width});
  }
  void DrawText(float x, float y, const char* text, uint32_t colour) override {
    calls.push_back({PaintCall::kText, Skin::ButtonNormal, x, y, 0, 0, text, colour});
  }
  // The widest line.
  int TextWidth(const char* text) const override {
    size_t widest = 0, line = 0;
    for (const char* c = text; *c; ++c) {
      line = *c == '\n' ? 0 : line + 1;
      widest = std::max(widest, line);
    }
    return static_cast<int>(widest) * kCharWidth;
  }
  int TextHeight() const override { return kLineHeight; }

  // The skins drawn, in order.
  std::vector<Skin> Skins() const {
    std::vector<Skin> skins;
    for (const PaintCall& call : calls)
      if (call.op != PaintCall::kText) skins.push_back(call.skin);
    return skins;
  }
  std::vector<PaintCall> calls;
};
