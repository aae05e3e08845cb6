#pragma once
// The one place where the shell finds the editor window of a kind: each
// editor registers a maker for its kind at start-up, and the shell builds a
// fresh window for every opening. Owned by main, alongside the project.
#include <array>
#include <functional>
#include <memory>
#include <type_traits>

#include "EditorWindow.h"
#include "model/ResourceKind.h"

namespace ORV {

class EditorFactory {
 public:
  using Maker = std::function<std::unique_ptr<EditorWindow>(EditorHost& host)>;

  // Replaces the kind's maker; an empty maker unregisters it.
  void Register(ResourceKind kind, Maker maker);
  // A new window of the kind; null when the kind has no window (yet).
  std::unique_ptr<EditorWindow> Make(ResourceKind kind, EditorHost& host) const;

 private:
  std::array<Maker, kKindCount> makers_;
};

// The maker of a kind's window class W: at each opening a new W over the
// host (when W's constructor takes it first) and the needs, read as they are
// then. The needs are references to what main owns and must outlive the
// factory.
template <class W, class... Needs>
EditorFactory::Maker MakerOf(Needs&... needs) {
  return [&needs...](EditorHost& host) -> std::unique_ptr<EditorWindow> {
    if constexpr (std::is_constructible_v<W, EditorHost&, Needs&...>)
      return std::make_unique<W>(host, needs...);
    else
      return std::make_unique<W>(needs...);
  };
}

}  // namespace ORV
