// The list view against a plain model: random (seeded) runs of the owner's
// and the user's operations (add, duplicate, swap, move, select, rename,
// remove) applied to both, which must hold the same items, cursor and
// selection after every step, and report the same removals.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "KeyCodes.h"
#include "ListView.h"
#include "MouseInput.h"

namespace GUI_EX {
namespace {

// What the view should hold: names, cursor and Ctrl+click selection, with
// the rules spelled out as plainly as possible.
struct Model {
  std::vector<QString> names;
  int cursor = -1;
  std::vector<int> sel;

  int Count() const { return int(names.size()); }
  void Add(const QString& n) { names.push_back(n); }
  // The view's MoveLastTo: the last name goes to i and becomes the one
  // chosen item.
  void MoveLastTo(int i) {
    i = std::clamp(i, 0, Count() - 1);
    const QString last = names.back();
    names.pop_back();
    names.insert(names.begin() + i, last);
    cursor = i;
    sel.clear();
  }
  void Swap(int i, int j) {
    std::swap(names[size_t(i)], names[size_t(j)]);
    const auto follow = [&](int k) { return k == i ? j : k == j ? i : k; };
    cursor = follow(cursor);
    for (int& k : sel) k = follow(k);
  }
  void Click(int i, bool ctrl) {
    if (ctrl && i >= 0) {
      sel.push_back(i);
    } else if (!ctrl) {
      sel.clear();
      cursor = i;
    }
  }
  std::vector<int> Remove() {
    std::vector<int> gone = sel;
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    sel.clear();
    if (!gone.empty()) {
      for (int k = int(gone.size()) - 1; k >= 0; --k) names.erase(names.begin() + gone[size_t(k)]);
      cursor = -1;
      return gone;
    }
    if (cursor < 0) return {};
    const int c = cursor;
    names.erase(names.begin() + c);
    if (cursor >= Count()) cursor = Count() - 1;
    return {c};
  }
};

std::vector<QString> Names(const ListView& v) {
  std::vector<QString> names;
  for (const ListView::ITEM& it : v.items) names.push_back(it.name);
  return names;
}

QPoint Centre(const ListView& v, int i) {
  const QRect it = v.ItemRect(i);
  return QPoint(it.x() + it.width() / 2, it.y() + it.width() / 2);
}

TEST(ListViewModelTest, RandomRunsKeepViewAndModelInStep) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    std::mt19937 rng(seed);
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    ListView view;
    view.iconsize = 16;  // cells of 36: every item fits the view, no scrolling
    view.SetRect(0, 0, 1200, 1200);
    kittest::MouseInput in(view);
    Model model;
    std::vector<int> reported;
    view.WhenRemove = [&](std::vector<int> r) { reported = std::move(r); };
    int made = 0;
    for (int step = 0; step < 300; ++step) {
      const int n = model.Count();
      const int op = pick(8);
      std::string what;
      std::vector<int> expectRemoved;
      reported.clear();
      if (op == 0 || n == 0) {
        const QString name = QStringLiteral("n%1").arg(made++);
        view.Add(name, QImage());
        model.Add(name);
        what = "add";
      } else if (op == 1 && model.cursor >= 0) {
        // The owner's Duplicate: a copy after the cursor item.
        const int at = model.cursor + 1;
        const QString name = view.GetText(view.cursor) + "+";
        view.Add(name, QImage());
        view.MoveLastTo(at);
        model.Add(name);
        model.MoveLastTo(at);
        what = "duplicate";
      } else if (op == 2 && model.cursor >= 0 && n > 1) {
        // The owner's move up or down: the cursor item with a neighbour.
        const int c = model.cursor;
        const int other = std::clamp(c + (pick(2) ? 1 : -1), 0, n - 1);
        view.Swap(c, other);
        if (other != c) model.Swap(c, other);
        what = "swap";
      } else if (op == 3) {
        const int to = pick(n);
        view.MoveLastTo(to);
        model.MoveLastTo(to);
        what = "move";
      } else if (op == 4 || op == 5) {
        const bool ctrl = op == 5;
        const bool onItem = pick(5) != 0;
        const int i = onItem ? pick(n) : -1;
        const QPoint p = onItem ? Centre(view, i) : QPoint(1190, 1190);
        in.Click(p, Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        model.Click(i, ctrl);
        what = ctrl ? "ctrl-click" : "click";
      } else if (op == 6 && model.cursor >= 0) {
        const QString name = QStringLiteral("r%1").arg(made++);
        view.StartRename();
        view.edit.setText(name);
        view.EndRename();
        model.names[size_t(model.cursor)] = name;
        what = "rename";
      } else if (op == 7) {
        expectRemoved = model.Remove();
        view.RemoveSelected();
        what = "remove";
      } else {
        continue;
      }
      ASSERT_EQ(Names(view), model.names) << "seed " << seed << " step " << step << " " << what;
      ASSERT_EQ(view.cursor, model.cursor) << "seed " << seed << " step " << step << " " << what;
      ASSERT_EQ(view.sel, model.sel) << "seed " << seed << " step " << step << " " << what;
      ASSERT_EQ(reported, expectRemoved) << "seed " << seed << " step " << step << " " << what;
      ASSERT_FALSE(view.renaming);
    }
  }
}

}  // namespace
}  // namespace GUI_EX
