/*
 * Runs the life cycle of instances on layers. Each layer walks its instances and calls one script
 * event per pass through CallEvent, and it draws them in depth order. The LayerFactory singleton
 * owns the layers and gives each one its script context when it is added. It also tracks the
 * current layer and runs that layer's Init lazily before its first Run. Instance ids come from one
 * counter shared by all three constructors.
 */
#include "Layer.h"

#include <algorithm>

#include "base/Exception.h"
#include "base/FloatToInt.h"
#include "renderer/RendererD3D9.h"
#include "Sprite.h"
#include "gs.h"

namespace {

// Incremented by every constructor, so ids rise in order of creation.
int g_nextInstanceId = 0;
LayerFactory* g_layerFactory = nullptr;

// Calls an event method of the class in the context, if both exist and the
// class defines it; the result is not looked at. Nothing of the instance is
// read after the call, which may add instances and so move it.
void CallEvent(gsContext* context, const Instance& instance, gsFunction* gsObjectClass::*event) {
  if (!instance.objectClass || !context) return;
  // The member pointer picks which event (onInit, onRun, onDraw or onEnd) of the class is called.
  gsCallFunction(context, instance.objectClass->*event);
}

// A strict less-than, as std::stable_sort needs; equal depths compare false both ways.
bool DrawnBefore(const Instance& a, const Instance& b) { return a.depth < b.depth; }

}  // namespace

Instance::Instance() : id(g_nextInstanceId++) {}

Instance::Instance(const Instance& definition, float x, float y)
    : objectClass(definition.objectClass),
      id(g_nextInstanceId++),
      sprite(definition.sprite),
      x(x),
      y(y),
      depth(definition.depth) {}

Instance::Instance(int object, float x, float y) : id(g_nextInstanceId++), x(x), y(y), object(object) {}

void Layer::Init(const Definitions& definitions) {
  initDone = true;
  // Counted once, so instances that OnInit adds are not visited by this pass.
  const size_t count = instances.size();
  for (size_t i = 0; i < count; ++i) {
    Instance& instance = instances[i];
    if (instance.object >= 0 && size_t(instance.object) < definitions.size()) {
      const Instance& definition = *definitions[size_t(instance.object)];
      instance.objectClass = definition.objectClass;
      instance.sprite = definition.sprite;
      instance.depth = definition.depth;
    }
    // Reset even when the index was out of range, so the definition is never looked up again.
    instance.object = -1;
    CallEvent(context, instance, &gsObjectClass::onInit);
  }
}

void Layer::Run() {
  const size_t count = instances.size();
  for (size_t i = 0; i < count; ++i) CallEvent(context, instances[i], &gsObjectClass::onRun);
}

void Layer::Draw(Renderer& renderer, SpriteList& sprites) {
  renderer.Clear(backgroundColor);
  // Equal depths keep their order. Once sorted, a layer stays sorted until
  // an instance is added, so most frames only check.
  if (sort && !std::is_sorted(instances.begin(), instances.end(), DrawnBefore))
    std::stable_sort(instances.begin(), instances.end(), DrawnBefore);
  const size_t count = instances.size();
  for (size_t i = 0; i < count; ++i) {
    const Instance& instance = instances[i];
    // Instances without a class are skipped even when they have a sprite.
    if (!instance.objectClass) continue;
    // An OnDraw event replaces the sprite draw; a sprite of -1 draws nothing.
    if (instance.objectClass->onDraw)
      CallEvent(context, instance, &gsObjectClass::onDraw);
    else if (instance.sprite != -1)
      sprites.SpriteDrawExt(instance.sprite, float(FloatToInt(instance.x)), float(FloatToInt(instance.y)),
                            0.f, 1.f, 1.f);
  }
}

void Layer::End() {
  const size_t count = instances.size();
  for (size_t i = 0; i < count; ++i) CallEvent(context, instances[i], &gsObjectClass::onEnd);
}

LayerFactory* LayerFactory::GetSingleton() {
  // Created on first use; nothrow turns a failed allocation into the Exception below rather than
  // std::bad_alloc.
  if (!g_layerFactory) g_layerFactory = new (std::nothrow) LayerFactory();
  if (!g_layerFactory)
    throw Exception("Canno't create LayerFactory!", "LayerFactory::GetSingleton", ".\\Global\\Layer", 204);
  return g_layerFactory;
}

void LayerFactory::Destroy() {
  delete g_layerFactory;
  // Nulled so that a later GetSingleton builds a fresh, empty factory.
  g_layerFactory = nullptr;
}

void LayerFactory::RunCurrent() {
  Layer* layer = Current();
  if (!layer) return;
  static const Definitions kNone;
  // Init runs once, inside the layer's first RunCurrent. Without definitions, the empty list gives
  // no read instance a class, sprite or depth.
  if (!layer->initDone) layer->Init(definitions ? *definitions : kNone);
  layer->Run();
}

void LayerFactory::DrawCurrent(Renderer& renderer, SpriteList& sprites) {
  if (Layer* layer = Current()) layer->Draw(renderer, sprites);
}

void LayerFactory::EndCurrent() {
  if (Layer* layer = Current()) layer->End();
}

void LayerFactory::InstanceAdd(const Definitions& definitions, int object, float x, float y) {
  Layer* layer = Current();
  if (!layer || object < 0 || object >= int(definitions.size())) return;
  // The new instance copies the class, sprite and depth and goes to the end; Draw sorts it into
  // place when sort is on.
  layer->instances.emplace_back(*definitions[size_t(object)], x, y);
}

void LayerFactory::AddLayer(std::unique_ptr<Layer> layer) {
  // A layer takes the factory's context at the moment it is added, so the context has to be set
  // first.
  layer->context = context;
  layers.push_back(std::move(layer));
  if (current < 0) current = 0;
}

void LayerFactory::SetCurrent(int index) {
  if (layers.empty()) return;
  // With 3 layers, an index of 5 gives 2 and an index of -1 gives 0.
  current = std::clamp(index, 0, int(layers.size()) - 1);
}
