// A textured quad: a region of a texture with a hotspot, drawn at a position
// or rotated and scaled about its hotspot. Glyphs, sprite frames and GUI
// skins are made of it.
//
// Ownership: the quad neither owns its texture nor its renderer; whoever made
// the texture frees it. The renderer given at construction must outlive the
// quad (the quad draws through it).
#pragma once

#include "renderer/RendererD3D9.h"

class QuadSprite {
 public:
  // The region (x, y, w, h) of the texture; the texture size is read from
  // its level 0 (1 x 1 without a texture). Vertex colours start opaque white.
  QuadSprite(Renderer* renderer, Texture9* texture, float x, float y, float w, float h);

  // Draws the quad with its hotspot at (x, y).
  void Render(float x, float y);
  // Draws rotated by `rotation` radians and scaled about the hotspot placed
  // at (x, y); a vscale of 0 means vscale = hscale.
  void RenderEx(float x, float y, float rotation, float hscale, float vscale = 0.f);
  // A new region; texture coordinates follow, the hotspot is kept.
  void SetTextureRect(float x, float y, float w, float h);
  void SetColor(uint32_t argb);
  void SetHotspot(float x, float y) {
    hotX_ = x;
    hotY_ = y;
  }

  Quad& GetQuad() { return quad_; }
  Texture9* GetTexture() const { return quad_.texture; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  float RegionX() const { return regionX_; }
  float RegionY() const { return regionY_; }
  float HotspotX() const { return hotX_; }
  float HotspotY() const { return hotY_; }

 private:
  Renderer* renderer_;
  Quad quad_{};
  float width_, height_;
  float regionX_ = 0, regionY_ = 0;
  float textureWidth_ = 1, textureHeight_ = 1;
  float hotX_ = 0, hotY_ = 0;
};
