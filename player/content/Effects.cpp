/*
 * Assembles the built-in pixel shaders as token arrays at compile time and keeps the shaders
 * loaded from files. The Effects constructor creates one renderer shader per built-in, in
 * BuiltinEffect order. Each file shader is appended to effects_, whose positions are the indices
 * scripts use. EffectSet and EffectSelectBuiltin bind one shader on the renderer. SetConstant
 * keeps a copy of constant registers 0 and 1 and uploads the one it changed.
 */
#include "Effects.h"

#include <bit>

#include "base/Exception.h"
#include "StreamBuffer.h"

namespace {

// Pixel shader tokens, ps_2_0 encoding: register types split over bits
// 28-30 and 11-12, instruction tokens carry their length in bits 24-27.
enum Register : uint32_t { kTemp = 0, kInput = 1, kConst = 2, kTexture = 3, kColorOut = 8, kSampler = 10 };
enum Opcode : uint32_t {
  kMov = 1,
  kAdd = 2,
  kSub = 3,
  kMad = 4,
  kMul = 5,
  kDp3 = 8,
  kDcl = 31,
  kCmp = 88,
  kTex = 66,
  kDef = 81
};
constexpr uint32_t kXyzw = 0xE4, kXxxx = 0x00, kYyyy = 0x55, kWwww = 0xFF;
constexpr uint32_t kRgb = 0x7, kAll = 0xF;
constexpr uint32_t kNegate = 1;

// Worked: kSampler is 10, whose low three bits (2) go to bits 28-30, and 10 & 0x18 = 8 shifted by
// 8 becomes 0x800, bit 11.
constexpr uint32_t Type(uint32_t type) { return (type & 7) << 28 | (type & 0x18) << 8; }
// A destination token: bit 31 set, register type, register number in the low bits and write mask
// from bit 16. kRgb writes three components, so the alpha of r0 passes through unchanged.
constexpr uint32_t D(uint32_t type, uint32_t n, uint32_t mask = kAll) {
  return 0x80000000u | Type(type) | n | mask << 16;
}
// A source token: swizzle from bit 16 and modifier from bit 24. Invert uses kNegate to read -r0.
constexpr uint32_t S(uint32_t type, uint32_t n, uint32_t swizzle = kXyzw, uint32_t modifier = 0) {
  return 0x80000000u | Type(type) | n | swizzle << 16 | modifier << 24;
}
// length is the number of tokens after the instruction token. Op(kDef, 5) is followed by the
// register and four floats.
constexpr uint32_t Op(uint32_t opcode, uint32_t length) { return opcode | length << 24; }
// def constants are stored as the float's raw bits.
constexpr uint32_t F(float f) { return std::bit_cast<uint32_t>(f); }

// The opening every effect shares: constants, declarations, then
// r0 = texture at t0 times the vertex colour (what the fixed stage does).
#define ORV_EFFECT_PROLOGUE                                                                                  \
  0xFFFF0200u, Op(kDef, 5), D(kConst, 2), F(0.299f), F(0.587f), F(0.114f), F(0.f), Op(kDef, 5),              \
      D(kConst, 3), F(1.f), F(1.f), F(1.f), F(0.5f), Op(kDef, 5), D(kConst, 4), F(-0.5f), F(0.f), F(0.f),    \
      F(0.f), Op(kDcl, 2), 0x80000000u, D(kTexture, 0), Op(kDcl, 2), 0x80000000u, D(kInput, 0), Op(kDcl, 2), \
      0x80000000u | 2u << 27, D(kSampler, 0), Op(kTex, 3), D(kTemp, 0), S(kTexture, 0), S(kSampler, 0),      \
      Op(kMul, 3), D(kTemp, 0), S(kTemp, 0), S(kInput, 0)
#define ORV_EFFECT_EPILOGUE Op(kMov, 2), D(kColorOut, 0), S(kTemp, 0), 0x0000FFFFu

// r1 = luminance of r0 (in every component).
#define ORV_LUMINANCE Op(kDp3, 3), D(kTemp, 1), S(kTemp, 0), S(kConst, 2)

// cmp picks c3 (1) where luminance - 0.5 is at least 0 and c4.y (0) otherwise. Luminance 0.7 gives
// 0.2 and white; 0.3 gives -0.2 and black.
constexpr uint32_t kBlackWhiteTokens[] = {ORV_EFFECT_PROLOGUE, ORV_LUMINANCE,       Op(kAdd, 3),
                                          D(kTemp, 1),         S(kTemp, 1),         S(kConst, 4, kXxxx),
                                          Op(kCmp, 4),         D(kTemp, 0, kRgb),   S(kTemp, 1, kXxxx),
                                          S(kConst, 3),        S(kConst, 4, kYyyy), ORV_EFFECT_EPILOGUE};
constexpr uint32_t kGreyscaleTokens[] = {ORV_EFFECT_PROLOGUE, ORV_LUMINANCE,      Op(kMov, 2),
                                         D(kTemp, 0, kRgb),   S(kTemp, 1, kXxxx), ORV_EFFECT_EPILOGUE};
// -r0 + c3 gives 1 - r0 per colour channel, so 0.25 becomes 0.75.
constexpr uint32_t kInvertTokens[] = {ORV_EFFECT_PROLOGUE,         Op(kAdd, 3),  D(kTemp, 0, kRgb),
                                      S(kTemp, 0, kXyzw, kNegate), S(kConst, 3), ORV_EFFECT_EPILOGUE};
constexpr uint32_t kMultiplyTokens[] = {ORV_EFFECT_PROLOGUE, Op(kMul, 3),         D(kTemp, 0, kRgb),
                                        S(kTemp, 0),         S(kConst, 0, kXxxx), ORV_EFFECT_EPILOGUE};
// The luminance times the colour in c0, which EngineEffectColorize sets.
constexpr uint32_t kColorizeTokens[] = {ORV_EFFECT_PROLOGUE, ORV_LUMINANCE,      Op(kMul, 3),
                                        D(kTemp, 0, kRgb),   S(kTemp, 1, kXxxx), S(kConst, 0),
                                        ORV_EFFECT_EPILOGUE};
// 0.5 + strength x (luminance at t0 + offset - luminance at t0 - offset).
constexpr uint32_t kEmbossTokens[] = {
    ORV_EFFECT_PROLOGUE, Op(kAdd, 3),       D(kTemp, 2),        S(kTexture, 0),      S(kConst, 0, kXxxx),
    Op(kSub, 3),         D(kTemp, 3),       S(kTexture, 0),     S(kConst, 0, kXxxx), Op(kTex, 3),
    D(kTemp, 2),         S(kTemp, 2),       S(kSampler, 0),     Op(kTex, 3),         D(kTemp, 3),
    S(kTemp, 3),         S(kSampler, 0),    Op(kSub, 3),        D(kTemp, 2),         S(kTemp, 2),
    S(kTemp, 3),         Op(kDp3, 3),       D(kTemp, 2),        S(kTemp, 2),         S(kConst, 2),
    Op(kMad, 4),         D(kTemp, 0, kRgb), S(kTemp, 2, kXxxx), S(kConst, 1, kXxxx), S(kConst, 3, kWwww),
    ORV_EFFECT_EPILOGUE};

#undef ORV_EFFECT_PROLOGUE
#undef ORV_EFFECT_EPILOGUE
#undef ORV_LUMINANCE

}  // namespace

// Any value without a case gives an empty span.
std::span<const uint32_t> BuiltinEffectTokens(BuiltinEffect effect) {
  switch (effect) {
    case kBlackWhite:
      return kBlackWhiteTokens;
    case kGreyscale:
      return kGreyscaleTokens;
    case kInvert:
      return kInvertTokens;
    case kMultiply:
      return kMultiplyTokens;
    case kColorize:
      return kColorizeTokens;
    case kEmboss:
      return kEmbossTokens;
    default:
      return {};
  }
}

Effects::Effects(Renderer* renderer) : renderer_(renderer) {
  for (int i = 0; i < kBuiltinCount; ++i) {
    const std::span<const uint32_t> tokens = BuiltinEffectTokens(BuiltinEffect(i));
    // Pushing in loop order keeps builtins_[i] paired with BuiltinEffect(i), which
    // EffectSelectBuiltin relies on.
    builtins_.push_back(renderer_->CreatePixelShader(tokens.data(), tokens.size_bytes()));
  }
}

int Effects::EffectCreate(const char* file) {
  // A null or unreadable file hands null data of size 0 to the renderer. The handle is stored
  // either way, so each call takes the next index.
  const auto bytes = file ? ReadWholeFile(file) : std::nullopt;
  PixelShaderHandle* handle =
      renderer_->CreatePixelShader(bytes ? bytes->data() : nullptr, bytes ? bytes->size() : 0);
  effects_.push_back(handle);
  return int(effects_.size()) - 1;
}

// -1 unbinds the pixel shader; any other index outside the list is ignored.
void Effects::EffectSet(int index) {
  if (index == -1)
    renderer_->SetPixelShader(nullptr);
  else if (index >= 0 && index < Count())
    renderer_->SetPixelShader(effects_[size_t(index)]);
}

void Effects::EffectSelectBuiltin(BuiltinEffect effect) {
  if (effect >= 0 && effect < kBuiltinCount) renderer_->SetPixelShader(builtins_[size_t(effect)]);
}

// Only registers 0 and 1, with at most four values, are accepted. Components not given keep their
// earlier values in constants_. Worked: EngineEffectMul's {x} sets constants_[0][0] and uploads
// all four floats of register 0.
void Effects::SetConstant(int reg, std::initializer_list<float> first) {
  if (reg < 0 || reg > 1 || first.size() > 4) return;
  size_t i = 0;
  for (float f : first) constants_[reg][i++] = f;
  // Without a device only the copy in constants_ changes.
  if (orv::d3d9::Device9* device = renderer_->Device())
    device->SetPixelShaderConstantF(uint32_t(reg), constants_[reg], 1);
}
