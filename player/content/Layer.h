// Layers and object instances. A game is a list of layers, each holding the
// instances placed on it and a background colour; one layer is current.
// Every frame the current layer runs (OnInit once per layer, then OnRun)
// and is drawn (OnDraw, or the instance's sprite). The events are methods of
// the object classes that "main.script" declares, called through the script
// language.
//
// Ownership: the LayerFactory owns its layers; a Layer owns its instances.
// Object definitions (Instance records read from the data file) are owned by
// the content that read them; a placed instance only points at its
// definition. Passes over a layer walk the count of instances they started
// with, so instances added during a pass join from the next pass on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct gsContext;
struct gsFunction;
struct gsObjectClass;
class Renderer;
class SpriteList;

struct Instance {
  Instance();  // takes the next identifier

  gsObjectClass* objectClass = nullptr;  // none: no events run, not drawn
  gsContext* context = nullptr;
  const Instance* definition = nullptr;  // a placed instance's object definition
  int id;
  int sprite = -1;
  float x = 0, y = 0;
  int depth = 0;  // lower depths are drawn first
};

class Layer {
 public:
  void Init();
  void Run();
  void Draw(Renderer& renderer, SpriteList& sprites);
  void End();

  gsContext* context = nullptr;
  std::vector<std::unique_ptr<Instance>> instances;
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
  void InstanceAdd(const std::vector<std::unique_ptr<Instance>>& definitions, int object, float x, float y);
  // Appends a layer; the first one becomes current.
  void AddLayer(std::unique_ptr<Layer> layer);
  // Limits the index to the layers and makes it current (nothing without
  // layers).
  void SetCurrent(int index);

  Layer* Current() const {
    return current >= 0 && current < int(layers.size()) ? layers[size_t(current)].get() : nullptr;
  }

  gsContext* context = nullptr;
  std::vector<std::unique_ptr<Layer>> layers;
  int current = -1;
};

// Calls an event method of the instance's class in its context, if both
// exist and the class defines it; the result is not looked at.
void CallEvent(const Instance& instance, gsFunction* gsObjectClass::*event);
