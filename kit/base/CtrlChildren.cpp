// The control base's own child list: order of adding, kept in step with the
// Qt parent and the stacking order; children are never owned.
#include "Ctrl.h"
#include "CtrlGlobals.h"

namespace Upp {

void Ctrl::Add(Ctrl& child) { AddChild(&child); }

void Ctrl::AddChild(Ctrl* child) { Attach(child, children_.size(), false); }

void Ctrl::AddChild(Ctrl* child, Ctrl* after) {
  if (child == after) return;
  // Detaching first means the index found for `after` counts the list without the child: in
  // [A,B,C], putting A after C gives [B,C], then index 2, so [B,C,A].
  if (child->parent_ == this) Detach(child);
  size_t index = 0;
  if (after) {
    int i = GetChildIndex(after);
    // A null `after` puts the child first; one that is not our child appends it at the end.
    index = i < 0 ? children_.size() : size_t(i) + 1;
  }
  Attach(child, index, false);
}

void Ctrl::AddChildBefore(Ctrl* child, Ctrl* before) {
  if (child == before) return;
  if (child->parent_ == this) Detach(child);
  // A null or foreign `before` appends at the end.
  int i = before ? GetChildIndex(before) : -1;
  Attach(child, i < 0 ? children_.size() : size_t(i), false);
}

void Ctrl::AddFrameChild(Ctrl& child) { Attach(&child, children_.size(), true); }

void Ctrl::Attach(Ctrl* child, size_t index, bool inframe) {
  // Refuses a null child, this control itself, or one of this control's ancestors, which would
  // close a loop in the chain.
  if (!child || child == this || child->HasChildDeep(this)) return;
  if (child->parent_) child->parent_->Detach(child);
  if (child->popup_ || child->isWindow()) child->hide();
  if (CtrlGlobals::popup == child) CtrlGlobals::popup = nullptr;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + std::ptrdiff_t(index), child);
  child->parent_ = this;
  child->inframe_ = inframe;
  child->popup_ = false;
  child->opened_ = false;
  child->setParent(this);  // hides it and stacks it on top
  // Qt's stacking follows the list: a child inserted before others goes below the one that now
  // follows it.
  if (index + 1 < children_.size()) child->stackUnder(children_[index + 1]);
  // Restores the visibility the control asked for, which setParent dropped.
  child->setVisible(child->shown_);
  PlaceChild(child);
}

void Ctrl::Detach(Ctrl* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  // A capture held by the child or anything inside it cannot outlive its removal.
  if (CtrlGlobals::capture && (CtrlGlobals::capture == child || child->HasChildDeep(CtrlGlobals::capture)))
    CtrlGlobals::capture = nullptr;
  // The Qt parent is cleared only while it is still this control.
  if (child->parentWidget() == this) child->setParent(nullptr);
}

void Ctrl::RemoveChild(Ctrl* child) {
  if (child && child->parent_ == this) Detach(child);
}

void Ctrl::Remove() {
  if (parent_) parent_->Detach(this);
}

Ctrl* Ctrl::GetTopCtrl() {
  Ctrl* q = this;
  while (q->parent_) q = q->parent_;
  return q;
}

Ctrl* Ctrl::GetIndexChild(int i) const {
  return i >= 0 && i < GetChildCount() ? children_[size_t(i)] : nullptr;
}

int Ctrl::GetChildIndex(const Ctrl* child) const {
  for (int i = 0; i < GetChildCount(); ++i)
    if (children_[size_t(i)] == child) return i;
  return -1;
}

Ctrl* Ctrl::GetNext() const {
  if (!parent_) return nullptr;
  return parent_->GetIndexChild(parent_->GetChildIndex(this) + 1);
}

Ctrl* Ctrl::GetPrev() const {
  if (!parent_) return nullptr;
  int i = parent_->GetChildIndex(this);
  return i > 0 ? parent_->GetIndexChild(i - 1) : nullptr;
}

bool Ctrl::HasChildDeep(const Ctrl* c) const {
  // The walk starts at c's parent, so c itself does not count: false for c == this and for null.
  for (const Ctrl* q = c ? c->parent_ : nullptr; q; q = q->parent_)
    if (q == this) return true;
  return false;
}

}  // namespace Upp
