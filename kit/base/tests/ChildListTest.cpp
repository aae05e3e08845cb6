// The control's own child list: order of adding, insertion before and after,
// the Qt parent and stacking kept in step, and lifetimes (a dying child
// leaves the list, a dying parent lets its children go).
#include <gtest/gtest.h>

#include <memory>

#include "Ctrl.h"

namespace {

using Upp::Ctrl;

std::vector<Ctrl*> StackOrder(const Ctrl& parent) {
  std::vector<Ctrl*> out;
  for (QObject* o : parent.children())
    if (auto* c = dynamic_cast<Ctrl*>(o)) out.push_back(c);
  return out;
}

TEST(ChildList, OrderOfAddingAndInsertion) {
  Ctrl parent, a, b, c, d, e;
  parent.Add(a);
  parent << b << c;
  parent.AddChild(&d, &a);        // after a
  parent.AddChildBefore(&e, &c);  // before c
  const std::vector<Ctrl*> want = {&a, &d, &b, &e, &c};
  EXPECT_EQ(parent.GetChildren(), want);
  EXPECT_EQ(StackOrder(parent), want) << "later children stack above earlier ones";
  EXPECT_EQ(parent.GetFirstChild(), &a);
  EXPECT_EQ(parent.GetLastChild(), &c);
  EXPECT_EQ(d.GetNext(), &b);
  EXPECT_EQ(d.GetPrev(), &a);
  EXPECT_EQ(a.GetPrev(), nullptr);
  EXPECT_EQ(parent.GetChildIndex(&e), 3);
  EXPECT_EQ(b.GetParent(), &parent);
  EXPECT_EQ(b.parentWidget(), &parent);
  parent.AddChild(&c, nullptr);  // moved to the front
  EXPECT_EQ(parent.GetFirstChild(), &c);
  EXPECT_EQ(parent.GetChildCount(), 5);
}

TEST(ChildList, MovingAndRemoving) {
  Ctrl p1, p2, a;
  p1.Add(a);
  p2.Add(a);
  EXPECT_EQ(p1.GetChildCount(), 0);
  EXPECT_EQ(a.GetParent(), &p2);
  a.Remove();
  EXPECT_EQ(p2.GetChildCount(), 0);
  EXPECT_EQ(a.GetParent(), nullptr);
  EXPECT_EQ(a.parentWidget(), nullptr);
  p1.Add(p2);
  p2.Add(a);
  EXPECT_EQ(a.GetTopCtrl(), &p1);
  EXPECT_TRUE(p1.HasChildDeep(&a));
  a.Add(p1);  // would make a cycle: refused
  EXPECT_EQ(p1.GetParent(), nullptr);
}

TEST(ChildList, LifetimesAreTheOwnersNotTheLists) {
  Ctrl parent;
  auto child = std::make_unique<Ctrl>();
  parent.Add(*child);
  child.reset();
  EXPECT_EQ(parent.GetChildCount(), 0) << "a dying child leaves the list";

  Ctrl survivor;
  {
    Ctrl holder;
    holder.Add(survivor);
  }
  EXPECT_EQ(survivor.GetParent(), nullptr) << "a dying parent lets go, it does not delete";
  EXPECT_EQ(survivor.parentWidget(), nullptr);
}

TEST(ChildList, ShownFlagSurvivesReparenting) {
  Ctrl parent, a;
  a.Hide();
  parent.Add(a);
  parent.Open();
  EXPECT_FALSE(a.IsShown());
  EXPECT_FALSE(a.isVisible());
  a.Show();
  EXPECT_TRUE(a.isVisible());
  parent.Close();
}

}  // namespace
