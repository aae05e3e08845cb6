// The lists at rest: a list view or an item list shown in a window, with
// more rows than it shows or not, left as it was shown or scrolled by the
// wheel, gets no paint while the event loop idles. A paint that set its
// scroll bar's values repainted the bar, and so the list under it, on
// every pass of the loop.
#include <gtest/gtest.h>

#include <memory>

#include "ListEx.h"
#include "ListView.h"
#include "MouseInput.h"
#include "PaintCount.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

TEST(ListsAtRestTest, NoPaintWhileTheLoopIdlesWhateverTheListHolds) {
  enum class Kind { View, List };
  struct Case {
    const char* what;
    Kind kind;
    int rows;
    bool wheel;
  };
  // The view shows 7 x 5 items of 52 pixels in 400 x 300, the list 6 rows
  // of 32 in 200 x 200.
  const Case cases[] = {
      {"view, rows beyond its height", Kind::View, 200, false},
      {"view, rows beyond its height, scrolled", Kind::View, 200, true},
      {"view, every row shown", Kind::View, 10, true},
      {"list, rows beyond its height", Kind::List, 100, false},
      {"list, rows beyond its height, scrolled", Kind::List, 100, true},
      {"list, every row shown", Kind::List, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::Host host(QSize(420, 320));
    std::unique_ptr<Upp::Ctrl> shown;
    if (c.kind == Kind::View) {
      auto view = std::make_unique<ListView>();
      view->iconsize = 32;
      for (int i = 0; i < c.rows; ++i) view->Add(QStringLiteral("item%1").arg(i), QImage());
      host.Place(*view, QRect(10, 10, 400, 300));
      shown = std::move(view);
    } else {
      auto list = std::make_unique<ListEx>();
      for (int i = 0; i < c.rows; ++i) list->Add(QStringLiteral("Row %1").arg(i));
      host.Place(*list, QRect(10, 10, 200, 200));
      shown = std::move(list);
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    if (c.wheel) {
      kittest::MouseInput(host).Wheel(QPoint(100, 100), -120);
      QApplication::processEvents();
    }
    EXPECT_EQ(kittest::PaintsAtRest(host), 0);
  }
}

}  // namespace
}  // namespace GUI_EX
