// Layers and object instances. A game is a list of layers, each holding the
// instances placed on it and a background colour; one layer is current.
// Every frame the current layer runs (OnInit once per layer, then OnRun)
// and is drawn (OnDraw, or the instance's sprite). The events are methods of
// the object classes that "main.script" declares, called through the script
// language.
//
// Ownership: the LayerFactory owns its layers; a Layer owns its instances,
// held by value: a game may place millions. Object definitions (Instance
// records read from the data file) are owned by the content that read them;
// an instance read from the data file names its definition by index until
// its layer starts, which copies the definition's class, sprite and depth
// into it. Every instance's events run in its layer's context. Passes over
// a layer walk the count of instances they started with, by index, so
// instances added during a pass (which may move the others) join from the
// next pass on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct gsContext;
struct gsObjectClass;
class Renderer;
class SpriteList;

struct Instance;
using Definitions = std::vector<std::unique_ptr<Instance>>;

struct Instance {
  Instance();  // takes the next identifier
  // An instance of the definition at (x, y); takes the next identifier.
  Instance(const Instance& definition, float x, float y);
  // An instance read from the data file, of the definition at `object`,
  // at (x, y); takes the next identifier.
  Instance(int object, float x, float y);

  gsObjectClass* objectClass = nullptr;  // none: no events run, not drawn
  int id;
  int sprite = -1;
  float x = 0, y = 0;
  int depth = 0;  // lower depths are drawn first
  // The definition (an index into the content's definitions) of an instance
  // read from the data file until its layer starts; -1 after, and for every
  // other instance.
  int32_t object = -1;
};

class Layer {
 public:
  // Gives each instance read from the data file its definition's class,
  // sprite and depth (an index outside `definitions` gives nothing), then
  // runs OnInit.
  void Init(const Definitions& definitions);
  void Run();
  void Draw(Renderer& renderer, SpriteList& sprites);
  void End();

  gsContext* context = nullptr;
  std::vector<Instance> instances;
  uint32_t backgroundColor = 0x00FFFFFF;
  bool sort = true;
  bool initDone = false;
};

class LayerFactory {
 public:
  static LayerFactory* GetSingleton();
  // Frees every layer with its instances, and the factory.
  static void Destroy();

  void RunCurrent();
  void DrawCurrent(Renderer& renderer, SpriteList& sprites);
  void EndCurrent();
  // A new instance of the object definition at `object` on the current
  // layer; nothing without a current layer or for an index outside the
  // definitions.
  void InstanceAdd(const Definitions& definitions, int object, float x, float y);
  // Appends a layer; the first one becomes current.
  void AddLayer(std::unique_ptr<Layer> layer);
  // Limits the index to the layers and makes it current (nothing without
  // layers).
  void SetCurrent(int index);

  Layer* Current() const {
    return current >= 0 && current < int(layers.size()) ? layers[size_t(current)].get() : nullptr;
  }

  gsContext* context = nullptr;
  const Definitions* definitions = nullptr;  // the content's; none: no layer starts with any
  std::vector<std::unique_ptr<Layer>> layers;
  int current = -1;
};
