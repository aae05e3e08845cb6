#include "EditorImg.h"

namespace {

#define ORV_EDITOR_IMAGE_X(name, w, h) {#name, w, h},
const GUI_EX::ImageList::Entry editorEntries[] = {ORV_EDITOR_IMAGES(ORV_EDITOR_IMAGE_X)};
#undef ORV_EDITOR_IMAGE_X

static_assert(std::size(editorEntries) == EditorImg::COUNT);

// Green 3 tells this list's test-skin colours from the kit's two lists.
constexpr int kEditorImgListId = 3;

}  // namespace

// The artwork lies where the kit's lists look for theirs:
// ":/kitlook/EditorImg/<index>.png".
const GUI_EX::ImageList& EditorImg::List() {
  static const GUI_EX::ImageList list("EditorImg", editorEntries, COUNT, kEditorImgListId);
  return list;
}

namespace ORV {

QImage ObjectImageById(const ProjectModel& project, int objectId) {
  const auto [spriteIndex, frame] = project.ObjectSpriteFrameById(objectId);
  if (spriteIndex < 0) return EditorImg::object_null();
  const auto& frames = project.Sprites().at(static_cast<std::size_t>(spriteIndex)).frames;
  if (frames.empty()) return EditorImg::object_null();
  return frames[frame >= 0 && static_cast<std::size_t>(frame) < frames.size()
                    ? static_cast<std::size_t>(frame)
                    : 0];
}

}  // namespace ORV
