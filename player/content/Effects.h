// Pixel-shader effects: those scripts load from compiled shader files, in
// creation order, and the six built-in ones (black and white, greyscale,
// invert, multiply, colorize, emboss) assembled from our own ps_2_0 token
// streams when the effects are created.
//
// Ownership: the renderer owns every shader and handle (freed at its
// Release); this table only keeps the handles.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "renderer/RendererD3D9.h"

enum BuiltinEffect : int {
  kBlackWhite = 0,
  kGreyscale = 1,
  kInvert = 2,
  kMultiply = 3,  // colour times c0.x
  kColorize = 4,  // luminance times c0.rgb
  kEmboss = 5,    // c0.x: sample offset in texture coordinates, c1.x: strength
  kBuiltinCount = 6,
};

// The token stream of a built-in effect.
std::span<const uint32_t> BuiltinEffectTokens(BuiltinEffect effect);

class Effects {
 public:
  // Creates the built-in shaders through the renderer (needs its device).
  explicit Effects(Renderer* renderer);

  // Loads a compiled shader file; its position. A file that cannot be read
  // or holds no valid shader raises "Can't create pixel shader".
  int EffectCreate(const char* file);
  // -1: no shader; 0 .. count - 1: that effect; anything else: nothing.
  void EffectSet(int index);
  // Selects a built-in effect as EffectSet does.
  void EffectSelectBuiltin(BuiltinEffect effect);
  // Sets the first components of pixel-shader constant register `reg`
  // (0 or 1); its other components keep their values.
  void SetConstant(int reg, std::initializer_list<float> first);
  int Count() const { return int(effects_.size()); }

 private:
  Renderer* renderer_;
  std::vector<PixelShaderHandle*> effects_;
  std::vector<PixelShaderHandle*> builtins_;
  float constants_[2][4] = {};  // what registers c0 and c1 hold
};
