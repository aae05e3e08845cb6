// The software device's drawing pipeline, private to the device: a snapshot
// of the states a draw call needs, clip-space vertices, clipping against the
// z range and a guard band in floating point, and the rasterisers for
// triangles, lines and points (pixel centres at integer coordinates).
//
// Every pixel goes through one set of integer rules (8-bit colour channels,
// bilinear weights in 1/256 steps, products divided by 255 with rounding), so
// the vector span kernel and the per-pixel path give identical pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KernelSwitch.h"
#include "PixelShaderProgram.h"
#include "Types.h"

namespace orv::d3d9 {

// Attributes carried per vertex and interpolated per pixel.
enum Attribute { kRed, kGreen, kBlue, kAlpha, kTexU, kTexV, kDepth, kAttributeCount };

// A texture as the sampler sees it; texels null means no texture (opaque white).
struct SamplerView {
  const uint32_t* texels = nullptr;
  int width = 1, height = 1;
  uint32_t alphaOr = 0;  // 0xFF000000 for textures without alpha
  bool opaque = false;   // every texel, with alphaOr, has alpha 255
  uint32_t addressU = D3DTADDRESS_WRAP, addressV = D3DTADDRESS_WRAP;
  uint32_t magFilter = D3DTEXF_POINT, minFilter = D3DTEXF_POINT;
};

// The render and texture-stage states that drawing reads, with their D3D9
// defaults (a device resets to these; depthTest then follows whether the
// device has a depth surface).
struct FixedStates {
  bool depthTest = false, depthWrite = true;
  uint32_t depthFunc = D3DCMP_LESSEQUAL;
  bool alphaTest = false;
  uint32_t alphaFunc = D3DCMP_ALWAYS;
  uint32_t alphaRef = 0;
  bool blend = false;
  uint32_t srcBlend = D3DBLEND_ONE, dstBlend = D3DBLEND_ZERO;
  uint32_t cullMode = D3DCULL_CCW;
  bool lighting = true;
  uint32_t colorOp = D3DTOP_MODULATE, colorArg1 = D3DTA_TEXTURE, colorArg2 = D3DTA_CURRENT;
  uint32_t alphaOp = D3DTOP_SELECTARG1, alphaArg1 = D3DTA_TEXTURE, alphaArg2 = D3DTA_CURRENT;
};

// What one draw call draws with: a snapshot taken when the call is made.
struct PipelineState : FixedStates {
  uint32_t* target = nullptr;  // width * height pixels
  int width = 0, height = 0;
  uint16_t* depth = nullptr;             // null without a depth surface
  int rowBegin = 0, rowEnd = INT32_MAX;  // only rows rowBegin..rowEnd-1 are drawn (RowBands.h)
  SamplerView samplers[kSamplerCount];
  const PixelShaderProgram* shader = nullptr;
  bool copiesOpaqueTexels = false;  // CopiesOpaqueTexels, once a draw call
  ShaderConstants constants;        // the shader's constant tables and the stages' bump environments
  D3DMATRIX transform{};            // world * view * projection
};

// A vertex in clip space with its attributes (colour in 0..255, texture
// coordinates in texels of stage 0 with texel centres at integers).
struct ClipVertex {
  float x, y, z, w;
  float attr[kAttributeCount];
};

// A vertex on the render target: pixel coordinates, depth in attr[kDepth].
struct ScreenVertex {
  float x, y;
  float attr[kAttributeCount];
};

// Fetches the texel-space scale of stage 0 used for kTexU / kTexV.
void TexelScale(const PipelineState& state, float* scaleU, float* scaleV);

// Transforms `count` vertices of the 24-byte layout into clip space.
void TransformVertices(const PipelineState& state, const uint8_t* vertices, size_t count, ClipVertex* out);

// Clip, project and rasterise one primitive.
void DrawTriangle(const PipelineState& state, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c);
// lastPixel: whether the pixel at the end is drawn (every line but the
// inner segments of a strip).
void DrawLine(const PipelineState& state, const ClipVertex& a, const ClipVertex& b, bool lastPixel);
void DrawPoint(const PipelineState& state, const ClipVertex& a);
// Two triangles (a b c) and (c d a) that make an axis-aligned rectangle
// inside the guard band, with attributes that are one plane over it, drawn
// as one rectangle: the pixels the two triangles would cover. False (nothing
// drawn) when the corners are not such a rectangle.
bool DrawRectangle(const PipelineState& state, const ClipVertex* corners);

// Per pixel: shade, test and blend the pixel at (x, y) of the target with
// the interpolated attributes. `minify` selects the minification filter.
void ShadePixel(const PipelineState& state, int x, int y, const float* attr, bool minify);

// With a pixel shader: 2x2 quads shaded together. Quad q has its top left
// pixel at (x[q], y[q]) and lanes 4q..4q+3 (lane 4q + 2 dy + dx at
// (x + dx, y + dy)); the lanes in `covered` are tested, blended and written,
// the others only help the shader's derivatives.
struct QuadBatch {
  int count = 0;
  int x[kShaderQuads], y[kShaderQuads];
  uint32_t covered = 0;
  bool frontFace = true;                      // what vFace reports
  float attr[kAttributeCount][kShaderLanes];  // [attribute][lane]
};
void ShadeQuads(const PipelineState& state, const QuadBatch& batch);

// One row of a triangle: pixels x0..x1 (inclusive) of row y; attribute i at
// pixel x is rowBase[i] + step[i] * x.
struct Span {
  int y, x0, x1;
  float rowBase[kAttributeCount];
  float step[kAttributeCount];
};

// Opaque textures copied whole, giving the per-pixel path's pixels.
// CopiesOpaqueTexels tells once a draw call whether its states leave an
// opaque texel as it is: stage 0 has an opaque texture that stage 0 (with a
// white diffuse colour), the alpha test and blending pass unchanged, with no
// shader and no depth test. CopiesTexels tells once a primitive whether its
// rows may then be copied: its colour is constant white (`colour`, its
// colour attributes), the texture is point sampled, and along a row u steps
// one texel a pixel and v none (`step`). CopyTexelRow copies one such row
// when its pixels fall on whole texels inside the texture's width; false,
// with nothing written, otherwise.
bool CopiesOpaqueTexels(const PipelineState& state);
bool CopiesTexels(const PipelineState& state, const float* step, const float* colour, bool minify,
                  bool constantColour);
bool CopyTexelRow(const PipelineState& state, const Span& span);

// The AVX2 span kernel: true when it drew the span, false when the state
// needs the per-pixel path or the AVX2 kernels are off (KernelSwitch.h).
// `constantColour` says the colour attributes do not vary.
bool DrawSpanFast(const PipelineState& state, const Span& span, bool minify, bool constantColour);

// The vector form of SampleTexel for the lanes of a shader batch: the texels
// at (tu[l], tv[l]) (texels, texel centres at integers) for the lanes in
// `lanes` (bit per lane), as RGBA 0..1 in out[channel][lane]; other lanes are
// left alone. False, with nothing written, when the sampler needs the
// per-pixel path or the AVX2 kernels are off.
bool SampleLanesFast(const SamplerView& sampler, const float* tu, const float* tv, bool linear,
                     uint32_t lanes, float out[4][kShaderLanes]);

}  // namespace orv::d3d9
