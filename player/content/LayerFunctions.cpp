// Engine functions for object definitions, instances and layers. Without a
// current layer (a data file with no layers) the instance functions do
// nothing and the counts are 0.
#include "Content.h"
#include "ContentFunctions.h"
#include "ScriptArgs.h"

namespace {

// Every function here reaches the layers through the singleton, which is created on first use.
Layer* CurrentLayer() { return LayerFactory::GetSingleton()->Current(); }

}  // namespace

void EngineObjectGetCount(gsContext* context) {
  gsPushInt(context, g_content ? int(g_content->objects.size()) : 0);
}

// Argument 0 is the object index, and arguments 1 and 2 are the position; an index outside the
// objects adds nothing.
void EngineInstanceAdd(gsContext* context) {
  LayerFactory::GetSingleton()->InstanceAdd(g_content->objects, ArgInt(context, 0), gsArgNumber(context, 1),
                                            gsArgNumber(context, 2));
}

// Reads the vector size, so instances added earlier in the same frame are counted too.
void EngineInstanceGetCount(gsContext* context) {
  const Layer* layer = CurrentLayer();
  gsPushInt(context, layer ? int(layer->instances.size()) : 0);
}

void EngineInstanceGetObjectCount(gsContext* context) {
  const int id = ArgInt(context, 0);
  int count = 0;
  if (const Layer* layer = CurrentLayer())
    for (const Instance& instance : layer->instances) count += instance.id == id;
  gsPushInt(context, count);
}

// Any nonzero argument turns sorting on.
void EngineInstanceSetSort(gsContext* context) {
  if (Layer* layer = CurrentLayer()) layer->sort = ArgInt(context, 0) != 0;
}

void EngineInstanceIsSort(gsContext* context) {
  const Layer* layer = CurrentLayer();
  gsPushInt(context, layer && layer->sort ? 1 : 0);
}

void EngineLayerGetCount(gsContext* context) {
  gsPushInt(context, int(LayerFactory::GetSingleton()->layers.size()));
}

// At the last layer the clamp keeps that layer current; with no layers nothing changes.
void EngineLayerNext(gsContext*) {
  LayerFactory* factory = LayerFactory::GetSingleton();
  factory->SetCurrent(factory->current + 1);
}

// At layer 0 the clamp keeps the index at 0.
void EngineLayerPrev(gsContext*) {
  LayerFactory* factory = LayerFactory::GetSingleton();
  factory->SetCurrent(factory->current - 1);
}

void EngineLayerSet(gsContext* context) { LayerFactory::GetSingleton()->SetCurrent(ArgInt(context, 0)); }

// Pushes -1 while no layer has been added.
void EngineLayerGetCurent(gsContext* context) { gsPushInt(context, LayerFactory::GetSingleton()->current); }
