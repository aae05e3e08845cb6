#pragma once
// Paints at rest: how many paint events a window and the widgets inside it
// get while the event loop idles, after what the last action asked for has
// been painted. A window at rest gets none; one whose paint asks for
// another gets one every pass of the loop, however loaded the machine.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

namespace kittest {

// Counts the paint events of `root` and its descendants while it lives.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget& root) : root_(root) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  int count = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w == &root_ || root_.isAncestorOf(w)) ++count;
    }
    return false;
  }

 private:
  QWidget& root_;
};

// The paints `root` gets in `ms` milliseconds of an idle event loop, once
// the events already posted (the repaints the last action asked for) ran.
inline int PaintsAtRest(QWidget& root, int ms = 300) {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  PaintCounter counter(root);
  QTest::qWait(ms);
  return counter.count;
}

}  // namespace kittest
