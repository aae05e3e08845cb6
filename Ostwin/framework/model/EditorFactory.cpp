/*
 * Keeps one maker per kind in an array slot chosen by PageOf; Make calls that slot's maker, or
 * returns null when it is empty.
 */
#include "EditorFactory.h"

namespace ORV {

void EditorFactory::Register(ResourceKind kind, Maker maker) {
  makers_.at(static_cast<std::size_t>(PageOf(kind))) = std::move(maker);
}

std::unique_ptr<EditorWindow> EditorFactory::Make(ResourceKind kind, EditorHost& host) const {
  const Maker& maker = makers_.at(static_cast<std::size_t>(PageOf(kind)));
  return maker ? maker(host) : nullptr;
}

}  // namespace ORV
