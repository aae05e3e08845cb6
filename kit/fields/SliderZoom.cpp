/*
 * Sets up the zoom slider's two skin-image buttons, which step the slider down or up once per
 * click and again on each repeat while held, attached as frames on either side.
 */
#include "SliderZoom.h"

#include "GUI_EX_O2010B.h"

namespace GUI_EX {

SliderZoom::SliderZoom() {
  zoomout.SetImages(GUI_EX_O2010B::ZM0(), GUI_EX_O2010B::ZM1(), GUI_EX_O2010B::ZM2());
  zoomin.SetImages(GUI_EX_O2010B::ZP0(), GUI_EX_O2010B::ZP1(), GUI_EX_O2010B::ZP2());
  zoomout.NoWantFocus();
  zoomin.NoWantFocus();
  zoomout.Width(kButtonWidth);
  zoomin.Width(kButtonWidth);
  zoomout.WhenClick = [this] { Dec(); };
  zoomout.WhenRepeat = [this] { Dec(); };
  zoomin.WhenClick = [this] { Inc(); };
  zoomin.WhenRepeat = [this] { Inc(); };
  AddFrame(zoomout);
  AddFrame(zoomin);
}

}  // namespace GUI_EX
