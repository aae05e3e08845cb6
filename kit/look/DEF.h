#pragma once
// DEF: the kit's small image list (12 images), registered as "DEF": the
// application button, the question box icon and the code editor's
// middle-click signs. Same access as GUI_EX_O2010B; built on first use.
#include "ImageList.h"
#include "SkinManifest.h"

class DEF : public GUI_EX::ImageListAccess<DEF> {
 public:
  enum Index : int {
#define KITLOOK_X(name, w, h) I_##name,
    KITLOOK_DEF_IMAGES(KITLOOK_X)
#undef KITLOOK_X
        COUNT
  };

  static const GUI_EX::ImageList& List();

#define KITLOOK_X(name, w, h) \
  static QImage name() { return Get(I_##name); }
  KITLOOK_DEF_IMAGES(KITLOOK_X)
#undef KITLOOK_X
};
