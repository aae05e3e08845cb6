#pragma once
// GUI_EX_O2010B: the kit's skin image list (116 images), registered as
// "GUI_EX_O2010B". Images by index, by name or by named accessor
// (GUI_EX_O2010B::CaptionB() is image 1), each returned by value; the list is
// built on first use and lives for the process. GUI_EX::SkinImg is the same
// list under the name the editors use.
#include "ImageList.h"
#include "SkinManifest.h"

class GUI_EX_O2010B : public GUI_EX::ImageListAccess<GUI_EX_O2010B> {
 public:
  enum Index : int {
#define KITLOOK_X(name, w, h) I_##name,
    KITLOOK_SKIN_IMAGES(KITLOOK_X)
#undef KITLOOK_X
        COUNT
  };

  static const GUI_EX::ImageList& List();

#define KITLOOK_X(name, w, h) \
  static QImage name() { return Get(I_##name); }
  KITLOOK_SKIN_IMAGES(KITLOOK_X)
#undef KITLOOK_X
};

namespace GUI_EX {
using SkinImg = ::GUI_EX_O2010B;
}
