#include "Layer.h"

#include <algorithm>

#include "base/Exception.h"
#include "base/FloatToInt.h"
#include "renderer/RendererD3D9.h"
#include "Sprite.h"
#include "gs.h"

namespace {

int g_nextInstanceId = 0;
LayerFactory* g_layerFactory = nullptr;

}  // namespace

Instance::Instance() : id(g_nextInstanceId++) {}

void CallEvent(const Instance& instance, gsFunction* gsObjectClass::*event) {
  if (!instance.objectClass || !instance.context) return;
  gsCallFunction(instance.context, instance.objectClass->*event);
}

void Layer::Init() {
  initDone = true;
  const size_t count = instances.size();
  for (size_t i = 0; i < count; ++i) {
    Instance& instance = *instances[i];
    if (!instance.context) instance.context = context;
    if (const Instance* definition = instance.definition) {
      instance.sprite = definition->sprite;
      instance.depth = definition->depth;
      instance.objectClass = definition->objectClass;
    }
    CallEvent(*instances[i], &gsObjectClass::onInit);
  }
}

void Layer::Run() {
  const size_t count = instances.size();
  for (size_t i = 0; i < count; ++i) CallEvent(*instances[i], &gsObjectClass::onRun);
}

void Layer::Draw(Renderer& renderer, SpriteList& sprites) {
  renderer.Clear(backgroundColor);
  if (sort && instances.size() >= 2) {
    // Neighbour swaps from the end until a pass makes none: equal depths
    // keep their order.
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (size_t j = instances.size() - 1; j-- > 0;)
        if (instances[j + 1]->depth < instances[j]->depth) {
          std::swap(instances[j], instances[j + 1]);
          swapped = true;
        }
    }
  }
  const size_t count = instances.size();
  for (size_t i = 0; i < count; ++i) {
    const Instance& instance = *instances[i];
    if (!instance.objectClass) continue;
    if (instance.objectClass->onDraw)
      CallEvent(instance, &gsObjectClass::onDraw);
    else if (instance.sprite != -1)
      sprites.SpriteDrawExt(instance.sprite, float(FloatToInt(instance.x)), float(FloatToInt(instance.y)),
                            0.f, 1.f, 1.f);
  }
}

void Layer::End() {
  const size_t count = instances.size();
  for (size_t i = 0; i < count; ++i) CallEvent(*instances[i], &gsObjectClass::onEnd);
}

LayerFactory* LayerFactory::GetSingleton() {
  if (!g_layerFactory) g_layerFactory = new (std::nothrow) LayerFactory();
  if (!g_layerFactory)
    throw Exception("Canno't create LayerFactory!", "LayerFactory::GetSingleton", ".\\Global\\Layer", 204);
  return g_layerFactory;
}

void LayerFactory::Destroy() {
  delete g_layerFactory;
  g_layerFactory = nullptr;
}

void LayerFactory::RunCurrent() {
  Layer* layer = Current();
  if (!layer) return;
  if (!layer->initDone) layer->Init();
  layer->Run();
}

void LayerFactory::DrawCurrent(Renderer& renderer, SpriteList& sprites) {
  if (Layer* layer = Current()) layer->Draw(renderer, sprites);
}

void LayerFactory::EndCurrent() {
  if (Layer* layer = Current()) layer->End();
}

void LayerFactory::InstanceAdd(const std::vector<std::unique_ptr<Instance>>& definitions, int object, float x,
                               float y) {
  Layer* layer = Current();
  if (!layer || object < 0 || object >= int(definitions.size())) return;
  const Instance& definition = *definitions[size_t(object)];
  auto instance = std::make_unique<Instance>();
  instance->objectClass = definition.objectClass;
  instance->sprite = definition.sprite;
  instance->depth = definition.depth;
  instance->x = x;
  instance->y = y;
  instance->context = layer->context;
  layer->instances.push_back(std::move(instance));
}

void LayerFactory::AddLayer(std::unique_ptr<Layer> layer) {
  layer->context = context;
  layers.push_back(std::move(layer));
  if (current < 0) current = 0;
}

void LayerFactory::SetCurrent(int index) {
  if (layers.empty()) return;
  current = std::clamp(index, 0, int(layers.size()) - 1);
}
