// The ribbon's sheet: a window's ribbon with two tabs of group boxes, small
// and big buttons (push and toggle, at rest, under the mouse, on, disabled),
// the second tab, the minimised ribbon and the open application menu,
// rendered with the real skin into ribbon_sheet.png in the build folder, so
// the look can be judged by eye. The test fails when a sample renders blank
// or the file cannot be written.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <set>

#include "Font.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "Popup.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonButtonOption.h"
#include "RibbonGroupBox.h"
#include "Scheduler.h"

namespace GUI_EX {
namespace {

// A plain document-like icon of the given size in two colours.
QImage Icon(int size, QColor fill, QColor edge, int shape) {
  // Draws on a transparent square so only the shape shows against the ribbon. The margin m is
  // size/8, so a 32-pixel icon draws in the rectangle (4, 4, 24, 24) and a 16-pixel one in (2, 2,
  // 12, 12).
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The vertical gradient runs from a lighter fill at the top down to the plain fill at the
  // bottom.
  QLinearGradient g(0, 0, 0, size);
  g.setColorAt(0, fill.lighter(130));
  g.setColorAt(1, fill);
  p.setBrush(g);
  p.setPen(QPen(edge, size >= 32 ? 1.5 : 1.0));
  const qreal m = size / 8.0;
  const QRectF r(m, m, size - 2 * m, size - 2 * m);
  // The callers pass a counter that grows by one per icon, so neighbouring buttons cycle through
  // rounded square, circle, triangle and lined page.
  switch (shape % 4) {
    case 0:
      p.drawRoundedRect(r, m, m);
      break;
    case 1:
      p.drawEllipse(r);
      break;
    case 2: {
      QPainterPath path;
      path.moveTo(r.center().x(), r.top());
      path.lineTo(r.right(), r.bottom());
      path.lineTo(r.left(), r.bottom());
      path.closeSubpath();
      p.drawPath(path);
      break;
    }
    default: {
      QRectF page(r.left() + m / 2, r.top(), r.width() - m, r.height());
      p.drawRect(page);
      p.setPen(QPen(edge, 1));
      // The page is inset m/2 on each side and ruled every m pixels while a line stays m/2 clear
      // of the bottom. At size 32 the page spans y 4 to 28, so it gets lines at 8, 12, 16, 20 and
      // 24.
      for (qreal y = page.top() + m; y < page.bottom() - m / 2; y += m)
        p.drawLine(QPointF(page.left() + m / 2, y), QPointF(page.right() - m / 2, y));
      break;
    }
  }
  return img;
}

// An editor-like window: the ribbon over a dark client area.
class Window : public Upp::Ctrl {
 public:
  // The member ribbon is built before this body runs, so it can be attached as a frame here; the
  // fixed rectangle gives every grab the same size.
  explicit Window(QSize size) {
    SetRect(QRect(QPoint(40, 40), size));
    AddFrame(ribbon);
  }
  void Paint(Upp::Draw& w) override { w.DrawRect(QRect(QPoint(0, 0), GetSize()), QColor(43, 42, 42)); }
  Ribbon ribbon;
};

// The ribbon of the sheet: "Home" with "Clipboard", "Edit" and "View"
// groups, "Layer" with "Grid" and "Objects".
struct SheetRibbon {
  // Each group owns its controls through unique_ptr, so a control keeps its address when the
  // vectors grow; hotButton and disabledBox below point into these objects.
  struct Group {
    RibbonGroupBox box;
    std::vector<std::unique_ptr<RibbonButton>> buttons;
    std::vector<std::unique_ptr<RibbonButtonOption>> options;
  };

  explicit SheetRibbon(Window& win) {
    Ribbon& r = win.ribbon;
    r.InitMenuButton();
    r.AddTab(QStringLiteral("Home"));
    r.AddTab(QStringLiteral("Layer"));
    // The tab order is Home 0, Layer 1, Run 2. Run is added with the value 1, which RibbonTest
    // shows is drawn green. It gets no groups, so its page stays empty.
    r.AddTab(QStringLiteral("Run"), 1);
    // All the lambdas below and the menu rows share this counter, so every icon in the sheet takes
    // the next shape in turn.
    int shape = 0;
    auto big = [&](Group& g, const char* text, int x) -> RibbonButton& {
      auto& b = *g.buttons.emplace_back(std::make_unique<RibbonButton>());
      b.SetImage(Icon(32, QColor(90, 150, 230), QColor(30, 70, 140), shape++));
      b.SetLabel(QString::fromLatin1(text));
      b.SetBig();
      // Big buttons are all 42 by 66 from y 4, so the callers only choose x.
      b.SetRect(x, 4, 42, 66);
      g.box.Add(b);
      return b;
    };
    auto small = [&](Group& g, const char* text, int x, int y, int w) -> RibbonButton& {
      auto& b = *g.buttons.emplace_back(std::make_unique<RibbonButton>());
      b.SetImage(Icon(16, QColor(240, 190, 80), QColor(150, 100, 20), shape++));
      b.SetLabel(QString::fromLatin1(text));
      // Small buttons and toggles are 20 high; the callers stack three of them at y 4, 26 and 48,
      // 22 pixels apart.
      b.SetRect(x, y, w, 20);
      g.box.Add(b);
      return b;
    };
    auto toggle = [&](Group& g, const char* text, int x, int y, int w, bool on) -> RibbonButtonOption& {
      auto& b = *g.options.emplace_back(std::make_unique<RibbonButtonOption>());
      b.SetImage(Icon(16, QColor(120, 200, 120), QColor(40, 110, 40), shape++));
      b.SetLabel(QString::fromLatin1(text));
      b.SetRect(x, y, w, 20);
      // pushed is set directly, so a toggle starts on without a click.
      b.pushed = on;
      g.box.Add(b);
      return b;
    };
    auto group = [&](const char* title, int width) -> Group& {
      // Groups are heap-allocated, so references such as clip and grid stay valid as more groups
      // are created. A group is not yet on any tab: the r.Add calls below place it, using the
      // order of creation as the index.
      Group& g = *groups.emplace_back(std::make_unique<Group>());
      g.box.width = width;
      g.box.SetTitle(QString::fromLatin1(title));
      return g;
    };

    // In Clipboard, Paste spans x 4 to 46 and the separator sits at 50. The small column starts at
    // 56 and ends at 150, inside the 154-pixel box.
    Group& clip = group("Clipboard", 154);
    big(clip, "Paste", 4);
    clip.box.AddSeparator(50);
    small(clip, "Cut", 56, 4, 94);
    small(clip, "Copy", 56, 26, 94);
    small(clip, "Delete", 56, 48, 94).Disable();
    Group& edit = group("Edit", 200);
    big(edit, "Undo", 4);
    big(edit, "Redo", 48);
    edit.box.AddSeparator(94);
    // Kept so the test can move the mouse over this button to show the hot state.
    hotButton = &small(edit, "Select all", 100, 4, 96);
    small(edit, "Find", 100, 26, 96);
    small(edit, "Replace", 100, 48, 96);
    Group& view = group("View", 150);
    toggle(view, "Grid", 4, 4, 70, true);
    toggle(view, "Snap", 4, 26, 70, false);
    toggle(view, "Rulers", 4, 48, 70, true);
    big(view, "Zoom", 100);
    view.box.AddSeparator(92);
    // The first three groups created (Clipboard, Edit, View) go onto tab 0.
    for (int i = 0; i < 3; ++i) r.Add(0, groups[size_t(i)]->box);

    Group& grid = group("Grid", 120);
    big(grid, "Show", 4);
    toggle(grid, "Snap", 48, 4, 68, true);
    toggle(grid, "Lines", 48, 26, 68, false);
    Group& objects = group("Objects", 150);
    big(objects, "Add", 4);
    big(objects, "Remove", 48).Disable();
    big(objects, "Order", 94);
    // Kept so the test can disable and re-enable the whole Objects group for one grab.
    disabledBox = &objects.box;
    r.Add(1, grid.box);
    r.Add(1, objects.box);

    RibbonMenu& m = r.menu;
    m.ShowOptions().ShowExit();
    for (const char* row : {"New", "Open", "Save", "Save as", "Close"})
      m.list.Add(QString::fromLatin1(row), Icon(32, QColor(90, 150, 230), QColor(30, 70, 140), shape++));
    // Paints the pane: a bold heading, a one-pixel rule 28 pixels down, then one name every 22
    // pixels from y 36 (36, 58, 80). The image argument is unused.
    m.pane.display = [](Upp::Draw& w, const QRect& rc, const QImage&) {
      const QFont bold = Upp::StdFontBold();
      const QFont plain = Upp::StdFont();
      w.DrawText(rc.x() + 10, rc.y() + 8, QStringLiteral("Recent projects"), bold, QColor(40, 40, 40));
      w.DrawRect(rc.x() + 10, rc.y() + 28, rc.width() - 20, 1, QColor(200, 200, 200));
      int y = rc.y() + 36;
      for (const char* name : {"platformer.orv", "space shooter.orv", "puzzle.orv"}) {
        w.DrawText(rc.x() + 14, y, QString::fromLatin1(name), plain, QColor(30, 30, 30));
        y += 22;
      }
    };
    // With fadeMs at 0, the menu is grabbed right after the click without advancing the clock for
    // it.
    m.fadeMs = 0;
  }

  std::vector<std::unique_ptr<Group>> groups;
  RibbonButton* hotButton = nullptr;
  RibbonGroupBox* disabledBox = nullptr;
};

// Sample images stacked under captions.
class Sheet {
 public:
  void Add(const QString& caption, const QImage& img) { samples_.push_back({caption, img}); }
  // Lays the samples out top to bottom. The width is the widest image plus a margin on each side,
  // and the height is one margin plus caption, image and margin for each sample; two 760 by 190
  // samples give 788 by 466.
  QImage Result() const {
    int w = 0, h = kMargin;
    for (const auto& s : samples_) {
      w = std::max(w, s.second.width());
      h += kCaption + s.second.height() + kMargin;
    }
    QImage out(w + 2 * kMargin, h, QImage::Format_ARGB32);
    out.fill(QColor(236, 236, 238));
    QPainter p(&out);
    int y = kMargin;
    for (const auto& s : samples_) {
      p.setPen(QColor(40, 40, 40));
      p.setFont(Upp::StdFontBold(13));
      // Each caption fills a kCaption-high band above its image, left aligned and centred
      // vertically.
      p.drawText(QRect(kMargin, y, w, kCaption), Qt::AlignLeft | Qt::AlignVCenter, s.first);
      p.drawImage(kMargin, y + kCaption, s.second);
      y += kCaption + s.second.height() + kMargin;
    }
    return out;
  }
  // Lets the test check every sample before the sheet is composed.
  const std::vector<std::pair<QString, QImage>>& Samples() const { return samples_; }

 private:
  static constexpr int kMargin = 14;
  static constexpr int kCaption = 22;
  std::vector<std::pair<QString, QImage>> samples_;
};

// Maps a point given inside c's view, past its frames (hence the GetView offset), into the
// coordinates of c's top-level window, the space the MouseInput calls below are given in.
QPoint InWindow(Upp::Ctrl& c, QPoint p) { return c.mapTo(c.window(), p + c.GetView().topLeft()); }

TEST(RibbonSheetTest, RendersTheRibbonInItsStates) {
  Upp::ScopedWorkArea area(QRect(0, 0, 1400, 1000));
  // The animations below move only as far as clock.Advance steps them.
  Upp::TestScheduler clock;
  Window win(QSize(760, 190));
  SheetRibbon parts(win);
  win.show();
  // Lays the window out after showing, so the tab rectangles and group positions used below are in
  // place.
  win.SyncLayout();
  Ribbon& r = win.ribbon;
  kittest::MouseInput in(win);
  Sheet sheet;

  in.Move(InWindow(*parts.hotButton, QPoint(30, 10)));
  sheet.Add(QStringLiteral("\"Home\" tab: big and small buttons, toggles on and off, a disabled button; "
                           "the mouse over \"Select all\""),
            kittest::Grab(win));
  // tabs[1] is Layer; its label rectangle is in the tab bar's own coordinates, which is why
  // InWindow maps it.
  in.Move(InWindow(r.tabBar, r.tabBar.tabs[1].label.rect.center()));
  sheet.Add(QStringLiteral("The mouse over the \"Layer\" tab"), kittest::Grab(win));

  in.Click(InWindow(r.tabBar, r.tabBar.tabs[1].label.rect.center()));
  // The group is disabled for this grab only and enabled again, so the later samples show it
  // enabled.
  parts.disabledBox->Disable();
  sheet.Add(QStringLiteral("\"Layer\" tab, its \"Objects\" group disabled"), kittest::Grab(win));
  parts.disabledBox->Enable();
  r.SetTab(0);
  // The point (300, 160) lies in the client area below the 117-pixel ribbon, so no tab or button
  // stays hot in the next samples.
  in.Move(QPoint(300, 160));

  r.Command(Ribbon::TOGGLE);
  // Takes at most 40 steps of 10 ms and stops as soon as the ribbon has no time callback left, so
  // an animation that never ends cannot hang the test.
  for (int i = 0; i < 40 && r.ExistsTimeCallback(); ++i) clock.Advance(10);
  EXPECT_TRUE(r.minimized);
  sheet.Add(QStringLiteral("Minimised (Ctrl+F1, a double click on the tabs, or the arrow)"),
            kittest::Grab(win));
  // Restores the full ribbon before the menu is opened.
  r.Command(Ribbon::TOGGLE);
  for (int i = 0; i < 40 && r.ExistsTimeCallback(); ++i) clock.Advance(10);

  // The open menu pasted where it stands over its window.
  in.Move(QPoint(300, 160));
  // The point (28, 13) lies inside the menu button.
  in.Click(InWindow(r.menuButton, QPoint(28, 13)));
  ASSERT_TRUE(r.menu.open);
  // The menu is its own window, so it gets its own mouse input.
  kittest::MouseInput inMenu(r.menu);
  inMenu.Move(InWindow(r.menu.list, QPoint(50, 44 + 20)));
  const QRect menuRect = r.menu.GetScreenRect();
  const QRect winRect = win.GetScreenRect();
  // The canvas holds both screen rectangles plus 8 pixels, which leaves room for the 3-pixel
  // shadow offset. The window is drawn at the origin and the menu at its offset from the window's
  // top left.
  QImage both(winRect.united(menuRect).size() + QSize(8, 8), QImage::Format_ARGB32);
  both.fill(QColor(236, 236, 238));
  {
    QPainter p(&both);
    p.drawImage(0, 0, kittest::Grab(win));
    const QPoint at = menuRect.topLeft() - winRect.topLeft();
    // The shadow is filled before the menu is drawn, so only the strip showing to the right and
    // below remains.
    p.fillRect(QRect(at + QPoint(3, 3), menuRect.size()), QColor(0, 0, 0, 60));  // its shadow
    p.drawImage(at, kittest::Grab(r.menu));
  }
  sheet.Add(QStringLiteral("The application menu, opened by the \"Menu\" button"), both);
  r.menu.Close();

  // Each sample is checked by taking every third pixel in both directions and counting the
  // distinct colours; eight or fewer means it rendered blank.
  for (const auto& s : sheet.Samples()) {
    std::set<QRgb> colours;
    for (int y = 0; y < s.second.height(); y += 3)
      for (int x = 0; x < s.second.width(); x += 3) colours.insert(s.second.pixel(x, y));
    EXPECT_GT(colours.size(), 8u) << s.first.toStdString() << " renders blank";
  }
  // ASSERT, so a failed write fails the test after every sample has been checked.
  ASSERT_TRUE(kittest::SavePng(sheet.Result(), "ribbon_sheet.png"));
}

}  // namespace
}  // namespace GUI_EX
