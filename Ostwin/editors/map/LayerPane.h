#pragma once
// ORV::LAYER::LayerPane: the map editor's left pane from which the user
// chooses what a click places: the project's objects (the "Object" pane) or
// its images (the "Background" pane). From top to bottom: a title header, a
// preview of the current row's picture (a splitter frame the user can
// resize or slide shut) and the list of rows, each a small picture and a
// name. A pane without rows shows "Empty" in place of the list.
//
// Ownership: a member of its window; it owns its header, preview, splitter
// and list (members). The rows are copies taken when the pane is filled:
// later changes to the project are not seen while the window is open.
//
// Invariant: the list is a child of the pane exactly when there are rows;
// CurrentRow() is -1 or a valid row.
#include <QImage>
#include <QString>

#include <vector>

#include "FrameCtrl.h"
#include "Header.h"
#include "ImageView.h"
#include "ListEx.h"
#include "SplitterFrameEx.h"

namespace ORV {
class ProjectModel;
}

namespace ORV::LAYER {

struct PaneRow {
  QString name;
  QImage picture;  // shown whole in the preview, fitted in the list
};

// The objects in list order, each with the picture a map shows of it (the
// placeholder when it has none), and the images in list order.
std::vector<PaneRow> ObjectRows(const ProjectModel& project);
std::vector<PaneRow> ImageRows(const ProjectModel& project);

// The list of the pane: the kit's list that also reports a cursor moved by
// the keys.
class PaneList : public GUI_EX::ListEx {
 public:
  Upp::Event<> WhenCursor;
  bool Key(Upp::dword key, int count) override;
};

class LayerPane : public Upp::Ctrl {
 public:
  static constexpr int kHeaderHeight = 22;
  static constexpr int kPreviewHeight = 100;
  static constexpr int kRowHeight = 26;

  explicit LayerPane(const QString& title);
  ~LayerPane() override;

  // Replaces the rows; the cursor goes to the first row (none when empty).
  void SetRows(std::vector<PaneRow> rows);
  int RowCount() const { return int(rows_.size()); }
  // The chosen row, -1 when there is none.
  int CurrentRow() const;
  // Puts the cursor on row i (clamped) and shows its picture.
  void SetCurrentRow(int i);

  // After the user moved the cursor (click or keys).
  Upp::Event<> WhenChange;

  Upp::FrameTop<GUI_EX::Header> header;
  GUI_EX::SplitterFrameEx previewFrame;
  GUI_EX::ImageView preview;
  PaneList list;

  void Paint(Upp::Draw& w) override;

 private:
  void CursorMoved();
  void ShowPreview();

  std::vector<PaneRow> rows_;
};

}  // namespace ORV::LAYER
