// A pixel shader of the software device: a token stream validated and decoded
// once at creation into an internal program, then interpreted for a batch of
// up to kShaderQuads 2x2 quads at a time: every instruction runs over all
// their pixels (lanes) before the next, and dsx, dsy and the texture loads
// see the differences between the neighbours of a quad.
//
// Invariant: a PixelShaderProgram only exists for a stream that passed every
// check, so running it never reads or writes outside its own registers, the
// caller's tables (ConstantCount() float constants, 16 integer and 16 boolean
// constants, 8 bump environments) or the sampler stages 0..15; and every run
// ends: loop counts are bounded as the format bounds them, calls cannot
// recurse, and once a run has executed kMaxExecutedInstructions instructions
// every loop ends at its next end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace orv::d3d9 {

// Lanes of a batch: lane = 4 * quad + 2 * (y & 1) + (x & 1), x and y relative
// to the quad's top left pixel.
constexpr int kShaderQuads = 8;
constexpr int kShaderLanes = 4 * kShaderQuads;

// Per-pixel inputs of one pixel, interpolated by the rasteriser.
struct ShaderInputs {
  float color[2][4];
  float texcoord[8][4];
};  // v0 diffuse, v1 specular (zero), t0..t7 (sets the vertex lacks are zero)

// The same for the pixels of a batch of quads, [register][component][lane].
struct ShaderQuadInputs {
  float color[2][4][kShaderLanes];
  float texcoord[8][4][kShaderLanes];
  float position[2][kShaderLanes];  // vPos: the pixel's x and y on the target
  bool frontFace = true;            // vFace: +1 for front faces, -1 for back faces
};

// How a texture load picks between the magnification and the minification
// filter: from the coordinate's change to the next pixel right (ddx) and down
// (ddy), in texture coordinates, per lane; `bias` is added to the level the
// gradients give; an explicit level (texldl) replaces them.
struct TextureLod {
  float ddx[2][kShaderLanes] = {};
  float ddy[2][kShaderLanes] = {};
  float bias[kShaderLanes] = {};
  bool explicitLevel = false;
  float level[kShaderLanes] = {};
};

// The device samples stage `stage` with its states and bound texture for the
// lanes in `lanes` (bit per lane); a missing texture reads opaque white;
// coordinates and results are [component][lane], results RGBA 0..1.
class ShaderSampler {
 public:
  virtual void Sample(int stage, const float coord[4][kShaderLanes], const TextureLod& lod, uint32_t lanes,
                      float out[4][kShaderLanes]) const = 0;
  // Whether Sample reads the gradients of `lod` for `stage`; when it does
  // not, they are left zero.
  virtual bool NeedsGradients(int /*stage*/) const { return true; }

 protected:
  ~ShaderSampler() = default;
};

// A texture stage's bump-environment state (the device's defaults: all zero).
struct BumpEnvironment {
  float matrix[4] = {};  // 00, 01, 10, 11
  float luminanceScale = 0, luminanceOffset = 0;
};

// What a run reads besides its inputs. Null tables read as zero.
struct ShaderConstants {
  const float (*floats)[4] = nullptr;     // ConstantCount() entries
  const int32_t (*ints)[4] = nullptr;     // 16 entries
  const int32_t* bools = nullptr;         // 16 entries, non-zero is true
  const BumpEnvironment* bump = nullptr;  // 8 texture stages
};

// The result of a run: which lanes survive texkill, their colour (oC0, or r0
// of ps_1_x, clamped to 0..1) and, when the program writes depth, their depth.
struct ShaderQuadResult {
  uint32_t drawn = 0;
  float color[4][kShaderLanes];
  bool writesDepth = false;
  float depth[kShaderLanes];
};

struct DecodedShader;  // the internal program, private to the implementation

class PixelShaderProgram {
 public:
  static constexpr int kMaxExecutedInstructions = 65536;

  // Null when the stream is rejected; `reason` (if given) then says why.
  static std::unique_ptr<PixelShaderProgram> Create(const uint32_t* tokens, size_t tokenCount,
                                                    std::string* reason);
  // Runs the first `quads` (1..kShaderQuads) quads of `in`; lanes outside
  // `live` only help the derivatives and are never drawn.
  void RunQuads(const ShaderQuadInputs& in, int quads, uint32_t live, const ShaderConstants& constants,
                const ShaderSampler& sampler, ShaderQuadResult* result) const;
  // One pixel on its own (its derivatives are zero): false when texkill
  // discards it; otherwise out = oC0. `constants` holds ConstantCount() entries.
  bool Run(const ShaderInputs& in, const float (*constants)[4], const ShaderSampler& sampler,
           float out[4]) const;
  // Number of float constants (c#) the program may read from the caller.
  size_t ConstantCount() const;
  // Whether the program writes the pixel's depth (oDepth, texdepth, texm3x2depth).
  bool WritesDepth() const;

  ~PixelShaderProgram();
  PixelShaderProgram(const PixelShaderProgram&) = delete;
  PixelShaderProgram& operator=(const PixelShaderProgram&) = delete;

 private:
  explicit PixelShaderProgram(std::unique_ptr<DecodedShader> program);
  std::unique_ptr<DecodedShader> program_;
};

}  // namespace orv::d3d9
