// The fields' sheet: each control of this folder in its states, rendered
// with the real skin into fields_sheet.png in the build folder, to be judged
// by eye. Fails when a sample renders as plain background or the file cannot
// be written.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <functional>

#include "EditIntExt.h"
#include "Font.h"
#include "Look.h"
#include "MouseInput.h"
#include "OptionEx.h"
#include "PixelProbe.h"
#include "Rules.h"
#include "SliderEdit.h"
#include "SliderZoom.h"
#include "SwitchEx.h"

namespace GUI_EX {
namespace {

// The stage holding one sample: a light panel (ribbon groups, dialog pages:
// the fields draw black text), or the kit window's dark client area, where
// the resource pane's zoom slider stands (its buttons are drawn light).
const QRgb kPanel = qRgb(226, 230, 236);
// A top-level control painting one flat colour, so that Blank can tell a sample that drew nothing
// from one that drew something.
class Stage : public Upp::Ctrl {
 public:
  Stage(QSize size, QRgb back) : back_(back) { SetRect(QRect(QPoint(0, 0), size)); }
  void Paint(Upp::Draw& w) override { w.DrawRect(QRect(QPoint(0, 0), GetSize()), QColor(back_)); }
  QRgb Back() const { return back_; }

 private:
  QRgb back_;
};

// One row per control, its states left to right, each labelled above.
class SheetTable {
 public:
  // The colour applies to every later cell until the next Row call.
  void Row(const QString& title, QRgb back = kPanel) {
    rows_.push_back({title, {}});
    back_ = back;
  }
  // Builds the control on a stage of `size`, lets `state` put it into a
  // state, then grabs the stage.
  void Cell(const QString& name, Upp::Ctrl& c, QSize size, const std::function<void(Stage&)>& state = {}) {
    // A 6-pixel margin on each side, so a 160 x 20 slider is grabbed as 172 x 32.
    Stage stage(size + QSize(12, 12), back_);
    stage.Add(c);
    c.SetRect(QRect(QPoint(6, 6), size));
    stage.show();
    // The stage is shown and laid out before `state` runs, so the mouse input it sends meets the
    // control where it is drawn.
    stage.SyncLayout();
    if (state) state(stage);
    // The stage colour is kept with the image for Blank to compare against.
    rows_.back().cells.push_back({name, kittest::Grab(stage), back_});
    // c is detached before the stage goes out of scope at the end of this call, and the caller
    // keeps c and destroys it later.
    c.Remove();
  }

  QImage Render() const {
    // Each row is as tall as its tallest cell plus a 16-pixel label, with 10 pixels between cells
    // and between rows. The sheet is as wide as its widest row plus 10.
    const int titleW = 130, gap = 10, labelH = 16;
    int width = 0, height = 10;
    for (const RowData& r : rows_) {
      int w = titleW, h = 0;
      for (const CellData& c : r.cells) {
        w += c.image.width() + gap;
        h = std::max(h, c.image.height() + labelH);
      }
      width = std::max(width, w + 10);
      height += h + gap;
    }
    QImage out(width, height, QImage::Format_ARGB32);
    out.fill(QColor(250, 250, 250));
    QPainter p(&out);
    int y = 10;
    for (const RowData& r : rows_) {
      p.setPen(QColor(30, 30, 30));
      p.setFont(Upp::StdFontBold(12));
      // Titles wrap within the 130-pixel title column less 14 and start level with the images,
      // below the cell labels.
      p.drawText(QRect(10, y + labelH, titleW - 14, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                 r.title);
      int x = titleW, h = 0;
      for (const CellData& c : r.cells) {
        p.setPen(QColor(80, 80, 90));
        p.setFont(Upp::StdFont(10));
        p.drawText(QRect(x, y, c.image.width() + gap, labelH), Qt::AlignLeft | Qt::AlignVCenter, c.name);
        p.drawImage(x, y + labelH, c.image);
        x += c.image.width() + gap;
        h = std::max(h, c.image.height() + labelH);
      }
      y += h + gap;
    }
    return out;
  }

  // Names of the cells whose image is the stage colour alone.
  std::vector<QString> Blank() const {
    std::vector<QString> out;
    for (const RowData& r : rows_)
      for (const CellData& c : r.cells) {
        bool any = false;
        for (int y = 0; y < c.image.height() && !any; ++y)
          for (int x = 0; x < c.image.width() && !any; ++x) any = c.image.pixel(x, y) != c.back;
        if (!any) out.push_back(r.title + ": " + c.name);
      }
    return out;
  }

 private:
  struct CellData {
    QString name;
    QImage image;
    QRgb back;
  };
  struct RowData {
    QString title;
    std::vector<CellData> cells;
  };
  std::vector<RowData> rows_;
  QRgb back_ = kPanel;
};

void Focus(Stage& stage, Upp::Ctrl& c) {
  stage.activateWindow();
  // Focus needs the stage to be the active window. The wait gives up after one second, which
  // records a failure but lets the sheet go on.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&stage, 1000));
  c.SetFocus();
}

void AddSliders(SheetTable& t) {
  const QSize size(160, 20);
  t.Row("Slider");
  {
    Slider s;
    s.SetData(30);
    t.Cell("30 of 0..100", s, size);
  }
  {
    Slider s;
    s.SetData(0);
    t.Cell("at the minimum", s, size);
  }
  {
    Slider s;
    s.SetData(30);
    // The stage point (60, 16) is (54, 10) on the slider, given the 6-pixel margin.
    t.Cell("hover", s, size, [](Stage& st) { kittest::MouseInput(st).Move(QPoint(60, 16)); });
  }
  {
    Slider s;
    s.SetData(30);
    t.Cell("dragged", s, size, [](Stage& st) {
      kittest::MouseInput in(st);
      // The press lands at slider x 49 and the drag moves to slider x 100. The capture is released
      // after the grab so the next sample starts free.
      in.Press(QPoint(6 + 49, 16));
      in.Move(QPoint(6 + 100, 16));
    });
    s.ReleaseCapture();
  }
  {
    Slider s;
    s.SetData(Upp::Value());
    t.Cell("Null: no thumb", s, size);
  }
  {
    Slider s;
    s.MinMax(0, 5);
    s.ticks = 5;
    s.SetData(3);
    t.Cell("0..5, 5 ticks", s, size);
  }
  {
    Slider s;
    // Ticks are set over an empty range, the case that TickPositions documents as giving no marks.
    s.MinMax(4, 4);
    s.ticks = 5;
    t.Cell("empty range", s, size);
  }
  // Later cells in this row use the window's background colour.
  t.Row("Zoom slider (on the window's back)", Look::WindowBack);
  {
    SliderZoom z;
    z.MinMax(0, 5);
    z.ticks = 5;
    z.SetData(3);
    t.Cell("0..5, 3", z, QSize(180, 24));
  }
  {
    SliderZoom z;
    z.MinMax(0, 5);
    z.ticks = 5;
    z.SetData(3);
    t.Cell("zoom-in hot", z, QSize(180, 24),
           [](Stage& st) { kittest::MouseInput(st).Move(QPoint(6 + 164, 18)); });
  }
  {
    SliderZoom z;
    z.MinMax(0, 5);
    z.ticks = 5;
    z.SetData(0);
    t.Cell("zoom-out pressed", z, QSize(180, 24), [](Stage& st) {
      kittest::MouseInput in(st);
      // Stage x 22 is 16 into the slider, inside the zoom-out button's first 32 pixels, and the
      // button's capture is released after the grab.
      in.Move(QPoint(22, 18));
      in.Press(QPoint(22, 18));
    });
    z.zoomout.ReleaseCapture();
  }
}

void AddFieldsAndRows(SheetTable& t) {
  t.Row("Integer field");
  const QSize size(70, 22);
  {
    EditIntExt e;
    e.SetData(42);
    t.Cell("42", e, size);
  }
  {
    EditIntExt e;
    t.Cell("empty", e, size);
  }
  {
    EditIntExt e;
    e.MinMax(0, 100);
    // Type shows the entry as typed, and 250 in 0..100 gives the rejected look.
    e.Type("250");
    t.Cell("out of range", e, size);
  }
  {
    EditIntExt e;
    e.Type("12x");
    t.Cell("not a number", e, size);
  }
  {
    EditIntExt e;
    e.SetData(7);
    // The lambda captures e by reference and focuses it once the stage is active.
    t.Cell("focused", e, size, [&](Stage& st) { Focus(st, e); });
  }
  t.Row("Slider row");
  const QSize row(380, 24);
  {
    SliderEdit r;
    r.MinMax(0, 6).SetLabel("Brush size");
    r.SetData(3);
    t.Cell("3 of 0..6", r, row);
  }
  {
    SliderEdit r;
    r.MinMax(0, 255).SetLabel("Opacity");
    // The text is typed into the row's field directly. Being rejected, it leaves the slider at 0,
    // the value the row's constructor set.
    r.edit.Type("300");
    t.Cell("rejected entry", r, row);
  }
}

void AddChoices(SheetTable& t) {
  t.Row("Option box");
  const QSize size(120, 20);
  // Each option is built inside the call, so every cell starts from a fresh box, and any capture
  // left by a press is released afterwards.
  auto option = [&](const QString& name, bool checked, const std::function<void(Stage&, OptionEx&)>& state) {
    OptionEx o;
    o.label.SetText("Visible");
    o.checked = checked;
    t.Cell(name, o, size, [&](Stage& st) {
      if (state) state(st, o);
    });
    o.ReleaseCapture();
  };
  option("unchecked", false, {});
  option("checked", true, {});
  option("hover", false, [](Stage& st, OptionEx&) { kittest::MouseInput(st).Move(QPoint(30, 16)); });
  option("pressed", true, [](Stage& st, OptionEx&) {
    kittest::MouseInput in(st);
    in.Move(QPoint(30, 16));
    in.Press(QPoint(30, 16));
  });
  option("focused", true, [](Stage& st, OptionEx& o) { Focus(st, o); });
  option("disabled", false, [](Stage&, OptionEx& o) { o.Disable(); });
  option("disabled, checked", true, [](Stage&, OptionEx& o) { o.Disable(); });

  t.Row("Switch group");
  {
    SwitchEx s;
    // The ampersand marks the first case's access key, while the other groups have none.
    s.SetLabel("&Left\nCentre\nRight");
    s.SetData(1);
    // A height of 48 holds three lines only at the 16-pixel minimum line height, which stacks the
    // cases. The next sample's 20 is less than three lines of at least 16, so its cases lie side
    // by side.
    t.Cell("stacked", s, QSize(110, 48));
  }
  {
    SwitchEx s;
    s.SetLabel("Left\nCentre\nRight");
    s.SetData(0);
    t.Cell("side by side", s, QSize(220, 20));
  }
  {
    SwitchEx s;
    s.SetLabel("Left\nCentre\nRight");
    // Case 1 is greyed while case 2 stays the current one.
    s.EnableCase(1, false);
    s.SetData(2);
    t.Cell("a disabled case", s, QSize(110, 48));
  }
  {
    SwitchEx s;
    s.SetLabel("Left\nCentre\nRight");
    s.SetData(1);
    t.Cell("focused", s, QSize(110, 48), [&](Stage& st) { Focus(st, s); });
  }
  {
    SwitchEx s;
    s.SetLabel("Left\nCentre\nRight");
    s.Disable();
    // With no SetData the value stays void, so no case shows the chosen image.
    t.Cell("disabled, no value", s, QSize(110, 48));
  }
}

// A canvas under the rulers.
class Canvas : public Upp::Ctrl {
 public:
  void Paint(Upp::Draw& w) override { w.DrawRect(QRect(QPoint(0, 0), GetSize()), QColor(255, 255, 255)); }
};

void AddRulers(SheetTable& t) {
  t.Row("Rulers");
  struct Case {
    const char* name;
    float zoom;
    int x, y;
  };
  for (const Case& c : {Case{"zoom 1", 1.0f, 0, 0}, Case{"zoom 2, scrolled", 2.0f, -30, -60}}) {
    Canvas canvas;
    Rules rules;
    // The rulers are attached as the canvas's frame before the zoom and the offset are set.
    canvas.AddFrame(rules);
    rules.SetZoom(c.zoom);
    rules.SetOffset(c.x, c.y);
    t.Cell(c.name, canvas, QSize(260, 150));
  }
}

TEST(FieldsSheetTest, RendersEveryControlInItsStates) {
  SheetTable t;
  AddSliders(t);
  AddFieldsAndRows(t);
  AddChoices(t);
  AddRulers(t);
  // Every sample must draw something over its stage, and the list names any that did not.
  EXPECT_EQ(t.Blank(), std::vector<QString>{});
  // The sheet is written even when a sample was blank, so the image can still be inspected.
  EXPECT_TRUE(kittest::SavePng(t.Render(), "fields_sheet.png"));
}

}  // namespace
}  // namespace GUI_EX
