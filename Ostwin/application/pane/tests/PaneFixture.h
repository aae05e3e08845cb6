#pragma once
// A resource pane over its own project, shown as a top-level window on the
// offscreen screen, with every notification recorded; points on rows for
// real mouse events. Owns the project and the pane (the pane refers to the
// project, declared first).
#include <QPoint>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "Font.h"
#include "MouseInput.h"
#include "ResourcePane.h"

namespace ORV::testing {

struct PaneFixture {
  ProjectModel project;
  ResourcePane pane{project};
  kittest::MouseInput mouse{pane};
  std::vector<std::pair<ResourceKind, int>> opened;
  int deletes = 0, modifies = 0, selects = 0, actions = 0;

  PaneFixture() {
    pane.SetRect(QRect(40, 40, 640, 420));
    pane.show();
    pane.SyncLayout();
    pane.WhenOpen = [this](ResourceKind kind, int row) {
      opened.emplace_back(kind, row);
      return false;
    };
    // As the main window's Delete command does it.
    pane.WhenDelete = [this] {
      ++deletes;
      pane.Delete();
    };
    pane.WhenModify = [this] { ++modifies; };
    pane.WhenSelectItem = [this] { ++selects; };
    pane.WhenAction = [this] { ++actions; };
    for (int p = 0; p < kKindCount; ++p) pane.List(p).menu.fadeMs = 0;
  }
  ~PaneFixture() {
    for (int p = 0; p < kKindCount; ++p) pane.List(p).menu.Close();
  }

  // n new items on the page, which becomes the current one; then the
  // records are clean.
  void Fill(int page, int n) {
    pane.SetPage(page);
    for (int i = 0; i < n; ++i) pane.NewItem(page);
    opened.clear();
    deletes = modifies = selects = actions = 0;
  }

  // Pane points on the centre of row i's icon, on its name, and on the
  // list's empty ground below the rows.
  QPoint OnIcon(int page, int i) {
    GUI_EX::ListView& list = pane.List(page);
    const QRect it = list.ItemRect(i);
    return list.mapTo(&pane,
                      list.GetView().topLeft() + QPoint(it.x() + it.width() / 2, it.y() + it.width() / 2));
  }
  QPoint OnName(int page, int i) {
    GUI_EX::ListView& list = pane.List(page);
    const QRect it = list.ItemRect(i);
    const int fh = Upp::GetFontHeight(Upp::StdFontBold(12));
    return list.mapTo(
        &pane, list.GetView().topLeft() + QPoint(it.x() + it.width() / 2, it.y() + it.height() - 5 - fh / 2));
  }
  QPoint OnGround(int page) {
    GUI_EX::ListView& list = pane.List(page);
    return list.mapTo(&pane, list.GetView().topLeft() + QPoint(5, list.GetSize().height() - 5));
  }
  void RightClick(QPoint p) {
    mouse.Press(p, Qt::RightButton);
    mouse.Release(p, Qt::RightButton);
  }
};

}  // namespace ORV::testing
