#pragma once
// Upp::Draw: the abstract drawing surface a control paints on in `Paint`.
// It holds no pixels itself: QPainterDraw forwards every call to a QPainter
// it does not own, RecordingDraw keeps a list of the calls for tests.
//
// Coordinates are integers with exclusive right and bottom edges. Clip and
// Offset calls nest: each Clip, ClipOff or Offset pushes one state that the
// matching End pops. Clip narrows the clip to the intersection with the given
// rectangle (in current coordinates); Offset moves the origin; ClipOff does
// both (clip to r, origin at r's top-left).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace Upp {

class Draw {
 public:
  virtual ~Draw() = default;

  virtual void DrawRect(int x, int y, int cx, int cy, QColor color) = 0;
  void DrawRect(const QRect& r, QColor color) { DrawRect(r.x(), r.y(), r.width(), r.height(), color); }

  // The part `src` of `img` stretched over (x, y, cx, cy).
  virtual void DrawImage(int x, int y, int cx, int cy, const QImage& img, const QRect& src) = 0;
  // The whole image at its own size.
  void DrawImage(int x, int y, const QImage& img) {
    DrawImage(x, y, img.width(), img.height(), img, img.rect());
  }
  // The whole image stretched over (x, y, cx, cy).
  void DrawImage(int x, int y, int cx, int cy, const QImage& img) {
    DrawImage(x, y, cx, cy, img, img.rect());
  }
  void DrawImage(const QRect& r, const QImage& img) { DrawImage(r.x(), r.y(), r.width(), r.height(), img); }

  // Text placed by the top of its cell: the baseline lies at y + ascent.
  virtual void DrawText(int x, int y, const QString& text, const QFont& font, QColor color) = 0;

  // A line of the given pen width; the end points are both drawn.
  virtual void DrawLine(int x1, int y1, int x2, int y2, int width, QColor color) = 0;

  virtual void Clip(const QRect& r) = 0;
  virtual void ClipOff(const QRect& r) = 0;
  virtual void Offset(QPoint p) = 0;
  void Offset(int x, int y) { Offset(QPoint(x, y)); }
  virtual void End() = 0;

  // The clip rectangle in current coordinates (for skipping work).
  virtual QRect GetClip() const = 0;
  bool IsPainting(const QRect& r) const { return GetClip().intersects(r); }
};

// Paints through a QPainter owned by the caller (typically a paint event's).
// The painter must outlive this object; End calls must balance the pushes.
class QPainterDraw : public Draw {
 public:
  // `clip` is the area the painter may touch, in its current coordinates.
  QPainterDraw(QPainter& painter, const QRect& clip);

  void DrawRect(int x, int y, int cx, int cy, QColor color) override;
  void DrawImage(int x, int y, int cx, int cy, const QImage& img, const QRect& src) override;
  void DrawText(int x, int y, const QString& text, const QFont& font, QColor color) override;
  void DrawLine(int x1, int y1, int x2, int y2, int width, QColor color) override;
  void Clip(const QRect& r) override;
  void ClipOff(const QRect& r) override;
  void Offset(QPoint p) override;
  void End() override;
  QRect GetClip() const override;

  QPainter& Painter() { return painter_; }

 private:
  struct State {
    QPoint origin;  // of the current coordinates, in the painter's
    QRect clip;     // in the painter's coordinates
  };
  QPainter& painter_;
  std::vector<State> stack_;
};

// Records every call in order, with the coordinates as given and mapped to
// the surface's (outermost) coordinates. Owns its records and the copies of
// the images drawn (QImage is shared, so a copy is cheap).
class RecordingDraw : public Draw {
 public:
  enum class Op { Rect, Image, Text, Line, Clip, ClipOff, Offset, End };
  struct Call {
    Op op;
    QRect rect;     // as given: the filled, image target, text cell origin, line ends or clip rectangle
    QRect abs;      // rect moved by the current offset (surface coordinates)
    QColor color;   // Rect, Text, Line
    QImage image;   // Image
    QRect src;      // Image: the part of the image drawn
    QString text;   // Text
    QFont font;     // Text
    int width = 0;  // Line: pen width
  };

  explicit RecordingDraw(const QRect& surface = QRect(0, 0, 1 << 20, 1 << 20));

  void DrawRect(int x, int y, int cx, int cy, QColor color) override;
  void DrawImage(int x, int y, int cx, int cy, const QImage& img, const QRect& src) override;
  void DrawText(int x, int y, const QString& text, const QFont& font, QColor color) override;
  void DrawLine(int x1, int y1, int x2, int y2, int width, QColor color) override;
  void Clip(const QRect& r) override;
  void ClipOff(const QRect& r) override;
  void Offset(QPoint p) override;
  void End() override;
  QRect GetClip() const override;

  const std::vector<Call>& Calls() const { return calls_; }
  // Only the calls that draw (Rect, Image, Text, Line).
  std::vector<Call> Drawn() const;
  void Clear() { calls_.clear(); }

 private:
  struct State {
    QPoint origin;
    QRect clip;  // surface coordinates
  };
  Call& Push(Op op, const QRect& r);
  std::vector<State> stack_;
  std::vector<Call> calls_;
};

}  // namespace Upp
