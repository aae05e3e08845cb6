/*
 * Holds one textured quad and draws it. The constructor reads the texture's size once.
 * SetTextureRect turns a pixel region into texture coordinates by dividing by that size. Render
 * and RenderEx place the four corners around the hotspot and hand the quad to the renderer. Every
 * method orders corners top-left, top-right, bottom-right, bottom-left, so each vertex's u/v pairs
 * with its x/y.
 */
#include "QuadSprite.h"

#include <cmath>

using namespace orv::d3d9;

QuadSprite::QuadSprite(Renderer* renderer, Texture9* texture, float x, float y, float w, float h)
    : renderer_(renderer), width_(w), height_(h) {
  quad_.texture = texture;
  quad_.blend = 2;
  D3DSURFACE_DESC desc{};
  // With no texture, or when level 0 cannot be described, the size stays 1 x 1, so texture
  // coordinates equal the pixel values given.
  if (texture && texture->GetLevelDesc(0, &desc) == D3D_OK) {
    textureWidth_ = static_cast<float>(desc.Width);
    textureHeight_ = static_cast<float>(desc.Height);
  }
  for (Vertex& v : quad_.v) v = Vertex{0, 0, 0.5f, 0xFFFFFFFFu, 0, 0};
  SetTextureRect(x, y, w, h);
}

void QuadSprite::SetTextureRect(float x, float y, float w, float h) {
  regionX_ = x;
  regionY_ = y;
  width_ = w;
  height_ = h;
  // For example, x 16 and w 32 on a 64-wide texture give u1 0.25 and u2 0.75.
  const float u1 = x / textureWidth_, v1 = y / textureHeight_;
  const float u2 = (x + w) / textureWidth_, v2 = (y + h) / textureHeight_;
  quad_.v[0].u = u1, quad_.v[0].v = v1;
  quad_.v[1].u = u2, quad_.v[1].v = v1;
  quad_.v[2].u = u2, quad_.v[2].v = v2;
  quad_.v[3].u = u1, quad_.v[3].v = v2;
}

void QuadSprite::SetColor(uint32_t argb) {
  for (Vertex& v : quad_.v) v.colour = argb;
}

void QuadSprite::Render(float x, float y) {
  // The hotspot is subtracted: a hotspot of (8, 8) drawn at (100, 50) puts the top-left corner at
  // (92, 50).
  const float left = x - hotX_, top = y - hotY_;
  quad_.v[0].x = left, quad_.v[0].y = top;
  quad_.v[1].x = left + width_, quad_.v[1].y = top;
  quad_.v[2].x = left + width_, quad_.v[2].y = top + height_;
  quad_.v[3].x = left, quad_.v[3].y = top + height_;
  renderer_->RenderQuad(quad_);
}

void QuadSprite::RenderEx(float x, float y, float rotation, float hscale, float vscale) {
  if (vscale == 0.f) vscale = hscale;
  // Corner offsets are taken from the hotspot and then scaled. A 10-wide quad with its hotspot at
  // 0 and hscale 2 reaches t2 = 20.
  const float t1 = -hotX_ * hscale, u1 = -hotY_ * vscale;
  const float t2 = (width_ - hotX_) * hscale, u2 = (height_ - hotY_) * vscale;
  const float corners[4][2] = {{t1, u1}, {t2, u1}, {t2, u2}, {t1, u2}};
  const float c = std::cos(rotation), s = std::sin(rotation);
  for (int i = 0; i < 4; ++i) {
    const float t = corners[i][0], u = corners[i][1];
    if (rotation != 0.f) {
      // This is a plain 2D rotation of each offset about the hotspot, then moved to (x, y).
      quad_.v[i].x = x + t * c - u * s;
      quad_.v[i].y = y + t * s + u * c;
    } else {
      quad_.v[i].x = x + t;
      quad_.v[i].y = y + u;
    }
  }
  renderer_->RenderQuad(quad_);
}
