#pragma once
// Drag and drop of the control base on Qt's drag and drop.
//
// Upp::PasteClip is what a control's DragAndDrop sees of a drag that hovers
// over it or is dropped on it: the offered data (not owned; valid for the
// call only), whether this call is the drop itself or a hover, the action
// the drag proposes, and whether the drag started in this very control. The
// control accepts the data to have the hover shown as possible and the drop
// delivered; it may change the action (a move onto itself becomes a copy, so
// that the source keeps its text).
//
// GetDragScroll gives the scroll step a control takes while a drag hovers
// near its edges (DragRepeat).
#include <QMimeData>
#include <QPoint>
#include <QString>

#include "KeyCodes.h"

namespace Upp {

class Ctrl;

// Drag actions (as the drag's source offers them and its result reports).
enum : dword { DND_NONE = 0, DND_COPY = 1, DND_MOVE = 2 };

class PasteClip {
 public:
  PasteClip(const QMimeData* data, bool paste, dword action, bool fromSelf)
      : data_(data), paste_(paste), action_(action), fromSelf_(fromSelf) {}

  // True for the drop, false while the drag only hovers.
  bool IsPaste() const { return paste_; }
  bool IsAvailable(const QString& mime) const { return data_ && data_->hasFormat(mime); }
  bool IsAvailableText() const { return data_ && data_->hasText(); }
  QString GetText() const { return data_ ? data_->text() : QString(); }
  const QMimeData* Data() const { return data_; }
  void Accept() { accepted_ = true; }
  bool IsAccepted() const { return accepted_; }
  dword GetAction() const { return action_; }
  void SetAction(dword action) { action_ = action; }
  // The drag was started by the control that receives it.
  bool IsDragAndDropSource() const { return fromSelf_; }

 private:
  const QMimeData* data_;
  bool paste_;
  dword action_;
  bool fromSelf_;
  bool accepted_ = false;
};

// Accepts plain text; true when this is the drop (the text is to be
// inserted), false for a hover or data without text.
bool AcceptText(PasteClip& d);

// The scroll step of a drag hovering at p (view coordinates): 0 away from
// the edges; within a band at the top (left) edge negative, at the bottom
// (right) edge positive, one more for every further 4 pixels into the band,
// at most `max` either way. The band is a sixth of the size, at most 16
// pixels.
QPoint GetDragScroll(const Ctrl& ctrl, QPoint p, int max);

}  // namespace Upp
