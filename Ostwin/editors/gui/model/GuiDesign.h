#pragma once
// The GUI screen designer's model, without widgets: the managers (pages of
// controls), the current manager, the selection, the identifier counter, the
// grid settings, clipboard data in the "gui" format, undo and redo, and the
// GUI Creator settings entry. The designer page and the design canvas own one
// each and call it; nothing here paints or asks questions.
//
// Invariants: every control edge lies in the 16-bit range and page sizes in
// 0..32767 (the entry stores them so); the identifier counter never goes
// down, and is always above every id this design has made, loaded or pasted;
// the selected index and the members of the multiple selection are indices
// into the current manager's controls; an undo or redo snapshot belongs to
// the manager it was taken from and is restored only into it.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GuiGeometry.h"
#include "GuiRecords.h"

namespace ORV::GUIEDITOR {

enum class GuiOrder { Up, Down, ToFront, ToBack };

class GuiDesign {
 public:
  static constexpr std::size_t kMaxUndo = 1001;

  // --- managers
  const std::vector<GuiManagerRecord>& Managers() const { return managers_; }
  int Current() const { return current_; }
  const GuiManagerRecord* CurrentManager() const;
  // -1 for none; an index outside the list changes nothing and gives false.
  // Choosing another manager clears the selection.
  bool SelectManager(int index);
  // Appends "gui_mng" and the naming counter (from 0 for every design, not
  // made unique), 640 x 480, and makes it current. Returns its index.
  int AddManager();
  // The current manager goes, with its undo and redo snapshots.
  bool DeleteCurrentManager();
  void DeleteAllManagers();
  // The current manager's size, each brought into 0..32767.
  bool SetPageSize(int width, int height);
  std::int32_t NextId() const { return nextId_; }
  // Changes whenever the current list's indices stop naming the same
  // controls: controls added, removed or reordered, another list current.
  std::uint64_t Layout() const { return layout_; }

  // --- controls of the current manager
  // Nothing without a current manager.
  const std::vector<GuiControlRecord>& Controls() const;
  // Appends a 100 x 22 control at (x, y) with a new id; -1 without a current
  // manager or for an unknown kind.
  int CreateControl(int x, int y, int kind);
  // Sets one control's rectangle, clamped into the 16-bit range.
  void SetRect(int index, GuiEdges rect);
  // The topmost control strictly containing the point; locked ones only when
  // asked for; -1 for none.
  int HitTest(int x, int y, bool withLocked) const;

  // --- selection
  int Selected() const { return selected_; }
  void SetSelected(int index);
  const std::vector<int>& Multi() const { return multi_; }
  bool InMulti(int index) const;
  // Joins when absent, leaves when present.
  void ToggleMulti(int index);
  void ClearSelection();
  // Every control joins the multiple selection, locked ones too; none singly
  // selected.
  void SelectAll();

  // --- editing (each returns whether anything changed)
  bool SetLabel(const std::string& text);  // Button, Option and Switch only
  bool ToggleLock();                       // leaves no control selected
  bool Reorder(GuiOrder order);            // the selection follows the control
  // The members of the multiple selection, else the selected control.
  bool DeleteSelection();
  // The Delete key: the selected control, only without a multiple selection.
  bool DeleteSelected();
  // Moves the members of the multiple selection, else the selected control.
  bool Nudge(int dx, int dy);
  bool Duplicate();

  // --- clipboard ("gui" format bytes)
  std::optional<std::string> Copy() const;
  std::optional<std::string> Cut();
  // Damaged data pastes nothing and changes nothing.
  bool Paste(std::string_view bytes);

  // --- undo and redo
  // Snapshot of the current manager's controls; empties the redo stack.
  void PushUndo();
  // Restore into the snapshot's own manager, which becomes current; the state
  // it replaces goes on the other stack.
  bool Undo();
  bool Redo();
  std::size_t UndoDepth() const { return undo_.size(); }
  std::size_t RedoDepth() const { return redo_.size(); }

  // --- the GUI Creator settings entry
  std::string Store() const;
  // Replaces the whole design; a damaged entry changes nothing and gives
  // false. No manager is current afterwards.
  bool Load(std::string_view bytes);

  GuiSnap snap;

 private:
  struct Snapshot {
    std::uint64_t key = 0;
    std::vector<GuiControlRecord> controls;
  };

  GuiManagerRecord* Cur();
  std::int32_t TakeId();
  void RaiseNextId(std::int32_t seen);
  void AppendManager(GuiManagerRecord m);
  void RemoveIndices(std::vector<int> indices);
  void Swap(int i, int j);
  bool Restore(std::deque<Snapshot>& from, std::deque<Snapshot>& to);
  static void Push(std::deque<Snapshot>& stack, Snapshot s);

  std::vector<GuiManagerRecord> managers_;
  // One key per manager, parallel to managers_, never reused: tags snapshots.
  std::vector<std::uint64_t> keys_;
  std::uint64_t nextKey_ = 1;
  int current_ = -1;
  std::uint64_t layout_ = 0;
  int selected_ = -1;
  std::vector<int> multi_;
  std::int32_t nextId_ = 0;
  int namingCounter_ = 0;
  std::deque<Snapshot> undo_;
  std::deque<Snapshot> redo_;
};

}  // namespace ORV::GUIEDITOR
