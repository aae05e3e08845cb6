// Vertex transformation, clipping and the rasterisers.
//
// Clipping happens in floating point in clip space, against the z range and a
// guard band around the target, before any coordinate becomes fixed point;
// so vertices as far out as 1e9 never overflow. Screen positions are then
// snapped to 1/256 pixel. Triangles follow the top-left fill rule on pixel
// centres at integer coordinates; lines light the pixels whose diamonds they
// leave, and their last pixel; a point lights the pixel its 1x1 square
// covers under the same rule as triangles.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Pipeline.h"
#include "PixelRules.h"
#include "RowBands.h"

namespace orv::d3d9 {

namespace {

constexpr float kGuardBand = 4096.0f;  // pixels beyond each side of the target
constexpr int kSubPixel = 256;

int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }  // d > 0
int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

// The guard band in clip space: x and y are inside within +-w times these.
struct GuardBand {
  float gx, gy;
};

GuardBand GuardBandOf(const PipelineState& s) {
  return {1.0f + 2.0f * kGuardBand / s.width, 1.0f + 2.0f * kGuardBand / s.height};
}

// Signed distances to the six clip planes; inside when all are >= 0.
void PlaneDistances(const GuardBand& g, const ClipVertex& v, float d[6]) {
  const float gx = g.gx, gy = g.gy;
  d[0] = v.x + gx * v.w;
  d[1] = gx * v.w - v.x;
  d[2] = v.y + gy * v.w;
  d[3] = gy * v.w - v.y;
  d[4] = v.z;
  d[5] = v.w - v.z;
}

ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
  ClipVertex r;
  r.x = a.x + (b.x - a.x) * t;
  r.y = a.y + (b.y - a.y) * t;
  r.z = a.z + (b.z - a.z) * t;
  r.w = a.w + (b.w - a.w) * t;
  for (int i = 0; i < kAttributeCount; ++i) r.attr[i] = a.attr[i] + (b.attr[i] - a.attr[i]) * t;
  return r;
}

float Distance(const GuardBand& g, const ClipVertex& v, int plane) {
  float d[6];
  PlaneDistances(g, v, d);
  return d[plane];
}

// std::llround for |v| < 2^52, without a library call: the integer part
// and the fraction (exact) apart.
int64_t RoundHalfAway(double v) {
  const int64_t whole = static_cast<int64_t>(v);
  const double fraction = v - static_cast<double>(whole);
  return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

// Screen position snapped to the sub-pixel grid; false when w is not positive.
bool ToScreen(const PipelineState& s, const ClipVertex& v, ScreenVertex* out, int64_t* fx, int64_t* fy) {
  if (!(v.w > 0.0f)) return false;
  // Dividing by w = 1 (every orthographic projection) changes nothing.
  const double w = v.w;
  const double x = ((w == 1.0 ? v.x : v.x / w) + 1.0) * 0.5 * s.width;
  const double y = (1.0 - (w == 1.0 ? v.y : v.y / w)) * 0.5 * s.height;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;  // NaN vertices draw nothing
  // Clipping in float can leave a vertex of a huge primitive (1e38) far
  // outside the guard band; held to it, its fixed-point products stay far
  // inside 64 bits. Only such degenerate shapes move.
  const double reach = 2.0 * kGuardBand;
  *fx = RoundHalfAway(std::clamp(x, -reach, s.width + reach) * kSubPixel);
  *fy = RoundHalfAway(std::clamp(y, -reach, s.height + reach) * kSubPixel);
  out->x = static_cast<float>(*fx) / kSubPixel;
  out->y = static_cast<float>(*fy) / kSubPixel;
  std::memcpy(out->attr, v.attr, sizeof out->attr);
  out->attr[kDepth] = v.w == 1.0f ? v.z : v.z / v.w;
  return true;
}

struct Edge {
  int64_t a, b, c;
  bool topLeft;
};

// Inside is a*x + b*y + c > 0 for a triangle whose vertices run clockwise on
// the screen (y down); pixels exactly on a top or left edge are inside.
Edge MakeEdge(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  Edge e;
  e.a = y0 - y1;
  e.b = x1 - x0;
  e.c = -(e.a * x0 + e.b * y0);
  e.topLeft = e.a > 0 || (e.a == 0 && e.b > 0);
  return e;
}

// Attribute planes over pixel coordinates, set up in double precision from
// three vertices of the plane.
struct Planes {
  double base[kAttributeCount], ddx[kAttributeCount], ddy[kAttributeCount];
  bool constantColour, minify;
  bool frontFace = true;    // clockwise on the target
  bool copyTexels = false;  // rows may be copied from the texture (CopiesTexels)
};

// std::hypot, exact and quick where one side is zero (unrotated sprites).
double Length(double a, double b) { return a == 0 ? std::fabs(b) : b == 0 ? std::fabs(a) : std::hypot(a, b); }

Planes SetUpPlanes(const ScreenVertex* v) {
  Planes p;
  const double x0 = v[0].x, y0 = v[0].y;
  const double ax = v[1].x - x0, ay = v[1].y - y0, bx = v[2].x - x0, by = v[2].y - y0;
  const double det = ax * by - bx * ay;
  for (int i = 0; i < kAttributeCount; ++i) {
    const double da = static_cast<double>(v[1].attr[i]) - v[0].attr[i];
    const double db = static_cast<double>(v[2].attr[i]) - v[0].attr[i];
    p.ddx[i] = (da * by - db * ay) / det;
    p.ddy[i] = (db * ax - da * bx) / det;
    p.base[i] = v[0].attr[i] - p.ddx[i] * x0 - p.ddy[i] * y0;
  }
  p.constantColour = true;
  for (int i = kRed; i <= kAlpha; ++i) p.constantColour &= p.ddx[i] == 0 && p.ddy[i] == 0;
  const double footprint = std::max(Length(p.ddx[kTexU], p.ddx[kTexV]), Length(p.ddy[kTexU], p.ddy[kTexV]));
  p.minify = footprint > 1.0;
  return p;
}

// Where rows copy texels: pixel x reads texel u = rowBase + x, exact and a
// whole texel when the row starts on a whole texel well inside the float
// range. The texel column of the row's first pixel; -1 when its texels are
// not whole texels inside the texture's width.
int TexelColumn(const SamplerView& t, const Span& span) {
  const float base = span.rowBase[kTexU];
  if (!(std::fabs(base) < kCoordinateLimit / 2)) return -1;
  const int whole = static_cast<int>(base);
  if (static_cast<float>(whole) != base) return -1;
  const int first = whole + span.x0;
  return first >= 0 && first + (span.x1 - span.x0) < t.width ? first : -1;
}

// Row span.y from texel column `first` on: the texel row is the nearest to
// v, which is the same along the row. Inlined where rows are drawn: a
// sprite's rows are short, so that a call each would cost a good part of a
// row's time.
__attribute__((always_inline)) inline void CopyTexels(const PipelineState& state, const Span& span,
                                                      int first) {
  const SamplerView& t = state.samplers[0];
  // floor(v + 1/2) of a bounded v.
  const float tv =
      ClampCoordinate(span.rowBase[kTexV] + span.step[kTexV] * static_cast<float>(span.x0)) + 0.5f;
  const int nearest = static_cast<int>(tv) - (tv < static_cast<float>(static_cast<int>(tv)) ? 1 : 0);
  const uint32_t* from =
      t.texels + static_cast<size_t>(Wrap(nearest, t.height, t.addressV)) * t.width + first;
  uint32_t* to = state.target + static_cast<size_t>(span.y) * state.width + span.x0;
  const int count = span.x1 - span.x0 + 1;
  if (!t.alphaOr) {  // the library's copy: the widest stores the processor has
    std::memcpy(to, from, static_cast<size_t>(count) * sizeof *to);
    return;
  }
  // Four texels at a time (SSE2 is in every x86-64 processor).
  const __m128i alphaOr = _mm_set1_epi32(static_cast<int>(t.alphaOr));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(texels, alphaOr));
  }
  for (; i < count; ++i) to[i] = from[i] | t.alphaOr;
}

__attribute__((always_inline)) inline bool CopyRow(const PipelineState& state, const Span& span) {
  const int first = TexelColumn(state.samplers[0], span);
  if (first < 0) return false;
  CopyTexels(state, span, first);
  return true;
}

// Pixels left..right (inclusive, already inside the target) of row y.
__attribute__((always_inline)) inline void DrawRow(const PipelineState& s, const Planes& p, Span& span,
                                                   int64_t y, int64_t left, int64_t right) {
  span.y = static_cast<int>(y);
  span.x0 = static_cast<int>(left);
  span.x1 = static_cast<int>(right);
  const auto rowBase = [&](int i) { span.rowBase[i] = static_cast<float>(p.base[i] + p.ddy[i] * y); };
  if (p.copyTexels) {  // reads only the texture coordinates
    rowBase(kTexU);
    rowBase(kTexV);
    if (CopyRow(s, span)) return;
  }
  for (int i = 0; i < kAttributeCount; ++i) rowBase(i);
  if (DrawSpanFast(s, span, p.minify, p.constantColour)) return;
  float attr[kAttributeCount];
  for (int x = span.x0; x <= span.x1; ++x) {
    for (int i = 0; i < kAttributeCount; ++i)
      attr[i] = span.rowBase[i] + span.step[i] * static_cast<float>(x);
    ShadePixel(s, x, span.y, attr, p.minify);
  }
}

// With a pixel shader, rows are shaded in pairs (y even and y + 1) as 2x2
// quads so that the shader sees its neighbours; each row's pixels are
// left..right (none when left > right). Quad lanes outside the rows only help.
void DrawRowPair(const PipelineState& s, const Planes& p, int64_t y, const int64_t* left,
                 const int64_t* right) {
  const bool row0 = left[0] <= right[0], row1 = left[1] <= right[1];
  if (!row0 && !row1) return;
  const int64_t from = std::min(row0 ? left[0] : INT64_MAX, row1 ? left[1] : INT64_MAX) & ~int64_t{1};
  const int64_t to = std::max(row0 ? right[0] : -1, row1 ? right[1] : -1);
  float rowBase[2][kAttributeCount], step[kAttributeCount];
  for (int i = 0; i < kAttributeCount; ++i) {
    for (int r = 0; r < 2; ++r) rowBase[r][i] = static_cast<float>(p.base[i] + p.ddy[i] * (y + r));
    step[i] = static_cast<float>(p.ddx[i]);
  }
  QuadBatch batch;
  batch.frontFace = p.frontFace;
  for (int64_t x = from; x <= to; x += 2) {
    uint32_t covered = 0;
    for (int l = 0; l < 4; ++l) {
      const int64_t px = x + (l & 1);
      const int row = l >> 1;
      if (px >= left[row] && px <= right[row]) covered |= 1u << l;
    }
    if (!covered) continue;
    const int q = batch.count++;
    batch.x[q] = static_cast<int>(x);
    batch.y[q] = static_cast<int>(y);
    batch.covered |= covered << (4 * q);
    const float xs[2] = {static_cast<float>(x), static_cast<float>(x + 1)};
    for (int i = 0; i < kAttributeCount; ++i)
      for (int l = 0; l < 4; ++l) batch.attr[i][4 * q + l] = rowBase[l >> 1][i] + step[i] * xs[l & 1];
    if (batch.count == kShaderQuads) {
      ShadeQuads(s, batch);
      batch.count = 0;
      batch.covered = 0;
    }
  }
  if (batch.count) ShadeQuads(s, batch);
}

// The row span of a primitive without a pixel shader: its steps along a row;
// and whether its rows may be copied from the texture.
Span RowSpan(const PipelineState& s, Planes* p) {
  Span span;
  for (int i = 0; i < kAttributeCount; ++i) span.step[i] = static_cast<float>(p->ddx[i]);
  float colour[kAttributeCount];
  for (int i = 0; i < kAttributeCount; ++i) colour[i] = static_cast<float>(p->base[i]);
  p->copyTexels = CopiesTexels(s, span.step, colour, p->minify, p->constantColour);
  return span;
}

bool Culled(const PipelineState& s, int64_t area) {
  return area == 0 || (s.cullMode == D3DCULL_CCW && area < 0) || (s.cullMode == D3DCULL_CW && area > 0);
}

void RasterTriangle(const PipelineState& s, const ScreenVertex* v, const int64_t* fx, const int64_t* fy) {
  const int64_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fx[2] - fx[0]) * (fy[1] - fy[0]);
  if (Culled(s, area)) return;
  int i0 = 0, i1 = 1, i2 = 2;
  if (area < 0) std::swap(i1, i2);
  const Edge edges[3] = {MakeEdge(fx[i0], fy[i0], fx[i1], fy[i1]), MakeEdge(fx[i1], fy[i1], fx[i2], fy[i2]),
                         MakeEdge(fx[i2], fy[i2], fx[i0], fy[i0])};
  Planes planes = SetUpPlanes(v);
  const int64_t top = std::max<int64_t>(0, CeilDiv(std::min({fy[0], fy[1], fy[2]}), kSubPixel));
  const int64_t bottom =
      std::min<int64_t>(s.height - 1, FloorDiv(std::max({fy[0], fy[1], fy[2]}), kSubPixel));
  auto extent = [&](int64_t y, int64_t* left, int64_t* right) {
    *left = 0;
    *right = s.width - 1;
    for (const Edge& e : edges) {
      const int64_t k = e.b * (y * kSubPixel) + e.c - (e.topLeft ? 0 : 1);
      if (e.a > 0) {
        *left = std::max(*left, CeilDiv(-k, e.a * kSubPixel));
      } else if (e.a < 0) {
        *right = std::min(*right, FloorDiv(k, -e.a * kSubPixel));
      } else if (k < 0) {
        *right = -1;
      }
    }
  };
  if (s.shader) {
    planes.frontFace = area > 0;
    const int64_t last = std::min<int64_t>(bottom, s.rowEnd - 1);
    for (int64_t y = std::max<int64_t>(top & ~int64_t{1}, s.rowBegin); y <= last; y += 2) {
      int64_t left[2] = {1, 1}, right[2] = {0, 0};
      for (int r = 0; r < 2; ++r)
        if (y + r >= top && y + r <= bottom) extent(y + r, &left[r], &right[r]);
      DrawRowPair(s, planes, y, left, right);
    }
    return;
  }
  Span span = RowSpan(s, &planes);
  const int64_t last = std::min<int64_t>(bottom, s.rowEnd - 1);
  for (int64_t y = std::max<int64_t>(top, s.rowBegin); y <= last; ++y) {
    int64_t left, right;
    extent(y, &left, &right);
    if (left <= right) DrawRow(s, planes, span, y, left, right);
  }
}

void PixelAt(const PipelineState& s, int64_t x, int64_t y, const float* attr) {
  if (x < 0 || y < s.rowBegin || x >= s.width || y >= std::min(s.height, s.rowEnd)) return;
  ShadePixel(s, static_cast<int>(x), static_cast<int>(y), attr, false);
}

void Interpolate(const ScreenVertex& a, const ScreenVertex& b, double t, float* attr) {
  t = std::clamp(t, 0.0, 1.0);
  for (int i = 0; i < kAttributeCount; ++i)
    attr[i] = static_cast<float>(a.attr[i] + (static_cast<double>(b.attr[i]) - a.attr[i]) * t);
}

// The pixel whose diamond (|dx| + |dy| < 1/2 around its centre) holds the
// point, if any; coordinates in sub-pixels.
bool InDiamond(int64_t fx, int64_t fy, int64_t* px, int64_t* py) {
  *px = FloorDiv(fx + kSubPixel / 2, kSubPixel);
  *py = FloorDiv(fy + kSubPixel / 2, kSubPixel);
  return std::llabs(fx - *px * kSubPixel) + std::llabs(fy - *py * kSubPixel) < kSubPixel / 2;
}

// Lines: walk the major axis over the pixel centres the segment crosses; on
// the minor axis the pixel is the one whose centre is nearest, a tie going to
// the smaller coordinate. A diamond holding the start is left by the line, so
// its pixel is drawn; a diamond holding the end is not left, so its pixel is
// drawn only as the last pixel.
void RasterLine(const PipelineState& s, const ScreenVertex* v, const int64_t* fx, const int64_t* fy,
                bool lastPixel) {
  const bool xMajor = std::llabs(fx[1] - fx[0]) >= std::llabs(fy[1] - fy[0]);
  const int64_t* major = xMajor ? fx : fy;
  const int64_t* minor = xMajor ? fy : fx;
  const int first = major[0] <= major[1] ? 0 : 1, last = 1 - first;
  const int64_t length = major[last] - major[first];
  const int64_t begin = CeilDiv(major[first], kSubPixel), end = FloorDiv(major[last], kSubPixel);
  int64_t diamond[2][2];
  bool inDiamond[2];
  for (int i = 0; i < 2; ++i) inDiamond[i] = InDiamond(fx[i], fy[i], &diamond[i][0], &diamond[i][1]);
  const int64_t endColumn = xMajor ? diamond[1][0] : diamond[1][1];
  const int64_t startColumn = xMajor ? diamond[0][0] : diamond[0][1];
  float attr[kAttributeCount];
  if (length > 0) {
    const int64_t limit = (xMajor ? s.width : s.height) - 1;
    const int64_t from = std::max<int64_t>(begin, 0), to = std::min(end, limit);
    for (int64_t c = from; c <= to; ++c) {
      if (inDiamond[1] && c == endColumn) continue;
      // Minor coordinate at the centre line, as an exact fraction over `length`.
      const int64_t num =
          minor[first] * length + (minor[last] - minor[first]) * (c * kSubPixel - major[first]);
      // Nearest centre, ties to the smaller: ceil(m / 256 - 1/2).
      const int64_t m = CeilDiv(num - (kSubPixel / 2) * length, kSubPixel * length);
      const double t = static_cast<double>(c * kSubPixel - major[first]) / static_cast<double>(length);
      Interpolate(v[first], v[last], t, attr);
      if (xMajor)
        PixelAt(s, c, m, attr);
      else
        PixelAt(s, m, c, attr);
    }
  }
  const bool startCovered = length > 0 && startColumn >= begin && startColumn <= end;
  const bool sameDiamond = inDiamond[1] && startColumn == endColumn;
  if (inDiamond[0] && !startCovered && !sameDiamond) PixelAt(s, diamond[0][0], diamond[0][1], v[0].attr);
  if (inDiamond[1] && lastPixel) PixelAt(s, diamond[1][0], diamond[1][1], v[1].attr);
}

}  // namespace

bool CopiesTexels(const PipelineState& state, const float* step, const float* colour, bool minify,
                  bool constantColour) {
  if (!state.copiesOpaqueTexels || !constantColour || step[kTexU] != 1.0f || step[kTexV] != 0.0f)
    return false;
  const SamplerView& t = state.samplers[0];
  if ((minify ? t.minFilter : t.magFilter) != D3DTEXF_POINT) return false;
  float attr[kAttributeCount] = {};
  std::copy(colour + kRed, colour + kAlpha + 1, attr + kRed);
  return PackColour(attr) == 0xFFFFFFFFu;
}

bool CopyTexelRow(const PipelineState& state, const Span& span) { return CopyRow(state, span); }

void TexelScale(const PipelineState& state, float* scaleU, float* scaleV) {
  const SamplerView& s = state.samplers[0];
  *scaleU = s.texels ? static_cast<float>(s.width) : 1.0f;
  *scaleV = s.texels ? static_cast<float>(s.height) : 1.0f;
}

void TransformVertices(const PipelineState& state, const uint8_t* vertices, size_t count, ClipVertex* out) {
  const auto& m = state.transform.m;
  float scaleU, scaleV;
  TexelScale(state, &scaleU, &scaleV);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* vertex = vertices + i * kVertexStride;
    float p[3], uv[2];
    uint32_t colour;
    std::memcpy(p, vertex, sizeof p);
    std::memcpy(&colour, vertex + 12, sizeof colour);
    std::memcpy(uv, vertex + 16, sizeof uv);
    ClipVertex& v = out[i];  // written in place: a copy of a returned one stalls on its parts
    v.x = p[0] * m[0][0] + p[1] * m[1][0] + p[2] * m[2][0] + m[3][0];
    v.y = p[0] * m[0][1] + p[1] * m[1][1] + p[2] * m[2][1] + m[3][1];
    v.z = p[0] * m[0][2] + p[1] * m[1][2] + p[2] * m[2][2] + m[3][2];
    v.w = p[0] * m[0][3] + p[1] * m[1][3] + p[2] * m[2][3] + m[3][3];
    // With lighting on and no lights, only the vertex alpha survives.
    const uint32_t rgb = state.lighting ? 0 : colour;
    v.attr[kRed] = static_cast<float>((rgb >> 16) & 0xFF);
    v.attr[kGreen] = static_cast<float>((rgb >> 8) & 0xFF);
    v.attr[kBlue] = static_cast<float>(rgb & 0xFF);
    v.attr[kAlpha] = static_cast<float>(colour >> 24);
    v.attr[kTexU] = uv[0] * scaleU - 0.5f;
    v.attr[kTexV] = uv[1] * scaleV - 0.5f;
    v.attr[kDepth] = 0;
  }
}

void DrawTriangle(const PipelineState& state, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
  const GuardBand guard = GuardBandOf(state);
  ClipVertex buffers[2][9];
  int count = 3;
  buffers[0][0] = a;
  buffers[0][1] = b;
  buffers[0][2] = c;
  int current = 0;
  for (int plane = 0; plane < 6 && count > 0; ++plane) {
    const ClipVertex* in = buffers[current];
    ClipVertex* out = buffers[1 - current];
    int produced = 0;
    for (int i = 0; i < count; ++i) {
      const ClipVertex& p = in[i];
      const ClipVertex& q = in[(i + 1) % count];
      const float dp = Distance(guard, p, plane), dq = Distance(guard, q, plane);
      if (dp >= 0) out[produced++] = p;
      if ((dp >= 0) != (dq >= 0)) out[produced++] = Mix(p, q, dp / (dp - dq));
    }
    count = produced;
    current = 1 - current;
  }
  if (count < 3) return;
  ScreenVertex screen[9];
  int64_t fx[9], fy[9];
  for (int i = 0; i < count; ++i)
    if (!ToScreen(state, buffers[current][i], &screen[i], &fx[i], &fy[i])) return;
  for (int i = 1; i + 1 < count; ++i) {
    const ScreenVertex tri[3] = {screen[0], screen[i], screen[i + 1]};
    const int64_t tx[3] = {fx[0], fx[i], fx[i + 1]}, ty[3] = {fy[0], fy[i], fy[i + 1]};
    RasterTriangle(state, tri, tx, ty);
  }
}

bool DrawRectangle(const PipelineState& state, const ClipVertex* corners) {
  const GuardBand guard = GuardBandOf(state);
  for (int i = 0; i < 4; ++i) {
    float d[6];
    PlaneDistances(guard, corners[i], d);
    for (float distance : d)
      if (!(distance >= 0)) return false;
  }
  ScreenVertex v[4];
  int64_t fx[4], fy[4];
  for (int i = 0; i < 4; ++i)
    if (!ToScreen(state, corners[i], &v[i], &fx[i], &fy[i])) return false;
  // Corners a b c d in order around an axis-aligned rectangle, with
  // attributes that change alike along opposite sides.
  const bool aligned = (fy[0] == fy[1] && fx[1] == fx[2] && fy[2] == fy[3] && fx[3] == fx[0]) ||
                       (fx[0] == fx[1] && fy[1] == fy[2] && fx[2] == fx[3] && fy[3] == fy[0]);
  if (!aligned) return false;
  for (int i = 0; i < kAttributeCount; ++i)
    if (v[2].attr[i] - v[1].attr[i] != v[3].attr[i] - v[0].attr[i]) return false;
  const int64_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fx[2] - fx[0]) * (fy[1] - fy[0]);
  if (Culled(state, area)) return true;
  // The two triangles' top-left rule, united: left and top sides inside.
  const int64_t left = std::max<int64_t>(0, CeilDiv(std::min(fx[0], fx[2]), kSubPixel));
  const int64_t right = std::min<int64_t>(state.width, CeilDiv(std::max(fx[0], fx[2]), kSubPixel)) - 1;
  const int64_t top = std::max<int64_t>(0, CeilDiv(std::min(fy[0], fy[2]), kSubPixel));
  const int64_t bottom = std::min<int64_t>(state.height, CeilDiv(std::max(fy[0], fy[2]), kSubPixel)) - 1;
  // The rows of this band; the shader's row pairs start on an even row.
  const int64_t first = std::max<int64_t>(state.shader ? top & ~int64_t{1} : top, state.rowBegin);
  const int64_t last = std::min<int64_t>(bottom, state.rowEnd - 1);
  if (left > right || first > last) return true;
  Planes planes = SetUpPlanes(v);
  if (state.shader) {
    planes.frontFace = area > 0;
    for (int64_t y = first; y <= last; y += 2) {
      int64_t lefts[2] = {1, 1}, rights[2] = {0, 0};
      for (int r = 0; r < 2; ++r)
        if (y + r >= top && y + r <= bottom) lefts[r] = left, rights[r] = right;
      DrawRowPair(state, planes, y, lefts, rights);
    }
    return true;
  }
  Span span = RowSpan(state, &planes);
  if (planes.copyTexels && planes.ddy[kTexU] == 0) {
    // Every row reads the same texel columns: found once.
    span.x0 = static_cast<int>(left);
    span.x1 = static_cast<int>(right);
    span.rowBase[kTexU] = static_cast<float>(planes.base[kTexU] + planes.ddy[kTexU] * top);
    const int column = TexelColumn(state.samplers[0], span);
    if (column >= 0) {
      for (int64_t y = first; y <= last; ++y) {
        span.y = static_cast<int>(y);
        span.rowBase[kTexV] = static_cast<float>(planes.base[kTexV] + planes.ddy[kTexV] * y);
        CopyTexels(state, span, column);
      }
      return true;
    }
  }
  for (int64_t y = first; y <= last; ++y) DrawRow(state, planes, span, y, left, right);
  return true;
}

void DrawLine(const PipelineState& state, const ClipVertex& a, const ClipVertex& b, bool lastPixel) {
  float da[6], db[6];
  const GuardBand guard = GuardBandOf(state);
  PlaneDistances(guard, a, da);
  PlaneDistances(guard, b, db);
  float t0 = 0, t1 = 1;
  for (int plane = 0; plane < 6; ++plane) {
    if (da[plane] < 0 && db[plane] < 0) return;
    if (da[plane] < 0) t0 = std::max(t0, da[plane] / (da[plane] - db[plane]));
    if (db[plane] < 0) t1 = std::min(t1, da[plane] / (da[plane] - db[plane]));
  }
  if (t0 > t1) return;
  const ClipVertex ends[2] = {t0 > 0 ? Mix(a, b, t0) : a, t1 < 1 ? Mix(a, b, t1) : b};
  ScreenVertex screen[2];
  int64_t fx[2], fy[2];
  for (int i = 0; i < 2; ++i)
    if (!ToScreen(state, ends[i], &screen[i], &fx[i], &fy[i])) return;
  RasterLine(state, screen, fx, fy, lastPixel && t1 >= 1);
}

void DrawPoint(const PipelineState& state, const ClipVertex& a) {
  float d[6];
  PlaneDistances(GuardBandOf(state), a, d);
  for (float distance : d)
    if (!(distance >= 0)) return;
  ScreenVertex screen;
  int64_t fx, fy;
  if (!ToScreen(state, a, &screen, &fx, &fy)) return;
  PixelAt(state, CeilDiv(fx - kSubPixel / 2, kSubPixel), CeilDiv(fy - kSubPixel / 2, kSubPixel), screen.attr);
}

}  // namespace orv::d3d9
