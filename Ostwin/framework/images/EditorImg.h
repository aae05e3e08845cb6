#pragma once
// EditorImg: the editor's icon list (104 images, see EditorImgManifest.h),
// registered as "EditorImg": the kinds' list and small icons, the ribbon's
// command icons, the editors' tool icons and the GUI creator's control
// pictures. Built on the kit's image list: the artwork is drawn by our
// generator at build time and unpacked on first use; the kit's test skin
// replaces every image by its colour code. Also ObjectImageById, the
// picture of an object that the map editor shows.
#include <QImage>

#include "EditorImgManifest.h"
#include "ImageList.h"
#include "model/ProjectModel.h"

class EditorImg : public GUI_EX::ImageListAccess<EditorImg> {
 public:
  enum Index : int {
#define ORV_EDITOR_IMAGE_X(name, w, h) I_##name,
    ORV_EDITOR_IMAGES(ORV_EDITOR_IMAGE_X)
#undef ORV_EDITOR_IMAGE_X
        COUNT
  };

  static const GUI_EX::ImageList& List();

#define ORV_EDITOR_IMAGE_X(name, w, h) \
  static QImage name() { return Get(I_##name); }
  ORV_EDITOR_IMAGES(ORV_EDITOR_IMAGE_X)
#undef ORV_EDITOR_IMAGE_X
};

namespace ORV {

// The frame of the object's sprite that the object names (frame 0 when the
// number is past the sprite's frames); `object_null` when there is no such
// object, it has no sprite or its sprite has no frames.
QImage ObjectImageById(const ProjectModel& project, int objectId);

}  // namespace ORV
