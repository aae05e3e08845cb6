#pragma once
// Upp::LogPos: a child control's position as its owner keeps it, one rule per
// axis, re-applied to the parent's view size whenever the parent is laid out.
// A plain value held by the child.
//
//   MIN    a = offset from the near edge, b = extent      (LeftPos, TopPos)
//   MAX    a = offset from the far edge, b = extent       (RightPos, BottomPos)
//   SIZE   a = near offset, b = far offset                (HSizePos, VSizePos)
//   CENTER a = shift from the centre, b = extent          (HCenterPos, VCenterPos)
namespace Upp {

struct Logc {
  enum Align { MIN, MAX, SIZE, CENTER };
  Align align = MIN;
  int a = 0;
  int b = 0;
  // The near edge and the extent along an axis of length `len`.
  void Place(int len, int& pos, int& extent) const {
    switch (align) {
      case MIN:
      default:  // an align outside the enum places as MIN: both are always set
        pos = a, extent = b;
        break;
      case MAX:
        pos = len - a - b, extent = b;
        break;
      case SIZE:
        pos = a, extent = len - a - b;
        break;
      case CENTER:
        pos = (len - b) / 2 + a, extent = b;
        break;
    }
    if (extent < 0) extent = 0;
  }
  bool operator==(const Logc&) const = default;
};

struct LogPos {
  Logc x, y;
  bool operator==(const LogPos&) const = default;
};

}  // namespace Upp
