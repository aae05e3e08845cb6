#pragma once
// Shared by the fields tests: bytes written by a control's Serialize, a
// control loaded from bytes, and the skin index of a recorded image under
// the test skin.
#include <string>

#include "Ctrl.h"
#include "Draw.h"
#include "GUI_EX_O2010B.h"
#include "bytestream.h"

namespace fieldstest {

inline std::string Store(Upp::Ctrl& c) {
  GUI_EX::ByteWriter w;
  Upp::Stream s(w);
  c.Serialize(s);
  return w.Bytes();
}

// Loads c from the bytes; answers whether the stream is still good.
inline bool Load(Upp::Ctrl& c, const std::string& bytes) {
  GUI_EX::ByteReader r(bytes);
  Upp::Stream s(r);
  c.Serialize(s);
  return !s.IsError();
}

inline std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(char(v));
  return s;
}

// The skin index a solid test-skin image codes, -1 for another image.
inline int SkinIndexOf(const QImage& img) {
  if (img.isNull()) return -1;
  return GUI_EX_O2010B::List().TestIndexOf(img.pixel(0, 0));
}

// The recorded image draws of one skin image, in order.
inline std::vector<Upp::RecordingDraw::Call> ImagesOf(const Upp::RecordingDraw& w, int skinIndex) {
  std::vector<Upp::RecordingDraw::Call> out;
  for (const auto& c : w.Drawn())
    if (c.op == Upp::RecordingDraw::Op::Image && SkinIndexOf(c.image) == skinIndex) out.push_back(c);
  return out;
}

}  // namespace fieldstest
