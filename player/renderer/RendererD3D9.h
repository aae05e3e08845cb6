// The player's only drawing back end. Every picture reaches the screen as
// primitives handed to the Renderer between BeginScene and EndScene; those of
// one kind and texture are collected in the locked vertex buffer and drawn in
// one call when something forces a new batch. Coordinates are window pixels,
// origin at the top left, y growing downwards.
//
// Ownership: the Renderer owns the Direct3D object, the device, the vertex and
// index buffers, the fetched surfaces, every pixel shader it made (with its
// handle node) and the nodes of its texture list. Textures belong to whoever
// made them and are freed through TextureFree.
// Invariants: `vertices_` is set only between a successful BeginScene and
// EndScene; the primitive count never exceeds the current kind's capacity;
// the texture bound to stage 0 is `currentTexture_`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "device/Device9.h"
#include "device/Direct3D9.h"

struct PngImage;

using orv::d3d9::PixelShader9;
using orv::d3d9::Presenter;
using orv::d3d9::Texture9;

// The vertex buffer's format (flexible vertex format 0x142).
struct Vertex {
  float x, y;
  float z;          // the renderer's depth for primitive operations, 0.5 for textured images
  uint32_t colour;  // ARGB
  float u, v;       // 0 at the left / top of the texture, 1 at the right / bottom
};
static_assert(sizeof(Vertex) == 24);

// Records of textured primitives; the blend mode is carried but blending is
// fixed by the render states (always 2).
struct Triple {
  Vertex v[3];
  Texture9* texture;
  int32_t blend;
};
struct Quad {
  Vertex v[4];  // top left, top right, bottom right, bottom left
  Texture9* texture;
  int32_t blend;
};

enum PrimitiveKind : int {
  kPoints = 0,
  kLines = 1,
  kLineStrip = 2,
  kLineStrip2 = 3,
  kTriangles = 4,
  kTriangleStrip = 5,
  kTriangleFan = 6,
  kQuads = 7,
};

// One node of the renderer's texture list (textures made by TextureLoad).
struct TextureInfo {
  Texture9* texture;
  int width;
  int height;
  TextureInfo* next;
};

// One node of the renderer's pixel-shader list, newest first; valid until
// Release.
struct PixelShaderHandle {
  PixelShader9* shader;
  PixelShaderHandle* next;
};

class Renderer {
 public:
  static constexpr int kVertexCapacity = 4000;  // vertex buffer of 96000 bytes
  static constexpr int kQuadCapacity = 1000;    // index buffer of 6000 indices

  // The singleton, created with the initial values on first use (no device).
  static Renderer* GetSingleton();
  // Frees the singleton (shut-down); the next GetSingleton makes a new one.
  static void FreeSingleton();

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool Init();
  bool init_lost();
  bool BeginScene();
  void EndScene();
  void Clear(uint32_t colour);
  void render_batch(bool endOfScene);
  bool Restore();
  void Release();
  void SetProjection(int width, int height);

  void RenderLine(uint32_t colour, float x1, float y1, float x2, float y2);
  void RenderLineColors(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2);
  void RenderTriple(const Triple& triple);
  void RenderQuad(const Quad& quad);
  void RenderRect(uint32_t colour, float x1, float y1, float x2, float y2, bool filled);
  void RenderRectColors(float x1, float y1, float x2, float y2, bool filled, uint32_t topLeft,
                        uint32_t topRight, uint32_t bottomRight, uint32_t bottomLeft);
  void RenderTriangle(uint32_t colour, float x1, float y1, float x2, float y2, float x3, float y3,
                      bool filled);
  void RenderTriangleColors(float x1, float y1, float x2, float y2, float x3, float y3, bool filled,
                            uint32_t colour1, uint32_t colour2, uint32_t colour3);
  void RenderCircle(float x, float y, float radius, bool filled, uint32_t colour);
  void RenderEllipse(float x, float y, float radiusY, float radiusX, bool filled, uint32_t colour);
  void RenderArc(float x, float y, float radius, float startDegrees, float endDegrees, bool filled,
                 uint32_t colour);
  // At most the first kVertexCapacity vertices are drawn.
  void RenderVertexList(int kind, const Vertex* vertices, int count, Texture9* texture);
  void RenderTexture(Texture9* texture, uint32_t colour, float x, float y);
  void RenderTextureRegion(Texture9* texture, uint32_t colour, float x, float y, float regionX, float regionY,
                           float regionWidth, float regionHeight);

  // Textures (TextureD3D9.cpp).
  Texture9* TextureCreate(int width, int height);
  // Reads and decodes a PNG file; none when it cannot be read or decoded.
  Texture9* TextureLoad(const std::string& fileName);
  // Decodes `size` bytes of PNG data held in memory (they stay the caller's);
  // none when they are not a decodable PNG. Never treats data as a file name.
  Texture9* TextureLoadMemory(const void* bytes, size_t size);
  // As TextureLoadMemory, for a sprite's strip of `count` frames of w x h
  // (cut left to right, wrapping at the strip's width). A strip that fits a
  // texture loads unchanged; a wider or taller one is laid out again, frame
  // by frame in the same order, into the rows of whole frames that
  // orv::contract::SpriteTextureGrid gives, so the frames wrap at the
  // texture's width instead. The load holds the decoded strip and the
  // texture, nothing more. Raises "Can't create texture" when even that does
  // not fit.
  Texture9* TextureLoadFrames(const void* bytes, size_t size, int w, int h, int count);
  // The texels of level 0, or none for a format other than A8R8G8B8 or
  // X8R8G8B8; the caller unlocks level 0.
  void* TextureLock(Texture9* texture, bool readOnly);
  void TextureFree(Texture9* texture);
  // The texture list, newest first, and the removal of one node (the node is
  // deleted; the texture is not released). False when there was no node.
  TextureInfo* TextureList() const { return textures_; }
  bool RemoveTextureInfo(const Texture9* texture);

  // Pixel shaders (ShaderD3D9.cpp). `bytes` is a compiled shader file.
  PixelShaderHandle* CreatePixelShader(const void* bytes, size_t size);
  void SetPixelShader(PixelShaderHandle* handle);
  PixelShaderHandle* PixelShaderList() const { return pixelShaders_; }

  orv::d3d9::Device9* Device() const { return device_; }
  bool SceneOpen() const { return vertices_ != nullptr; }

  // Settings, read by Init.
  float depth = 0.5f;
  bool zBuffer = false;
  int bitsPerPixel = 32;
  int width = 640, height = 480;
  bool windowed = true;
  bool textureFilter = true;
  Presenter* window = nullptr;
  int frameRate = 30;  // -1 selects vertical sync for full-screen presentation

 private:
  // A texture of w x h, transparent, whose level 0 `fill` writes (the texels
  // and the bytes from one row to the next), listed.
  Texture9* TextureFilled(int w, int h, const std::function<void(uint8_t* texels, size_t pitch)>& fill);
  // A texture of the picture's size holding its pixels, listed.
  Texture9* TextureFromImage(const PngImage& image);
  bool StartPrimitive(PrimitiveKind kind, Texture9* texture);
  Vertex* NextSlot(PrimitiveKind kind);
  void StartOwnBatch(PrimitiveKind kind, Texture9* texture);
  void BindTexture(Texture9* texture);
  void RoundShape(float x, float y, float radiusX, float radiusY, float startTurn, float turn, int hub,
                  bool filled, uint32_t colour);
  Vertex MakeVertex(float x, float y, uint32_t colour) const { return Vertex{x, y, depth, colour, 0.f, 0.f}; }

  orv::d3d9::D3DPRESENT_PARAMETERS* presentParameters_ = nullptr;
  orv::d3d9::D3DPRESENT_PARAMETERS windowedParameters_{};
  orv::d3d9::D3DPRESENT_PARAMETERS fullScreenParameters_{};
  orv::d3d9::Direct3D9* direct3d_ = nullptr;
  orv::d3d9::Device9* device_ = nullptr;
  orv::d3d9::VertexBuffer9* vertexBuffer_ = nullptr;
  orv::d3d9::IndexBuffer9* indexBuffer_ = nullptr;
  orv::d3d9::Surface9* backBuffer_ = nullptr;
  orv::d3d9::Surface9* depthSurface_ = nullptr;
  orv::d3d9::D3DMATRIX view_{};
  orv::d3d9::D3DMATRIX projection_{};
  PixelShaderHandle* pixelShaders_ = nullptr;
  TextureInfo* textures_ = nullptr;
  Vertex* vertices_ = nullptr;
  int primitiveCount_ = 0;
  PrimitiveKind primitiveKind_ = kQuads;
  int blendMode_ = 2;
  Texture9* currentTexture_ = nullptr;
};
