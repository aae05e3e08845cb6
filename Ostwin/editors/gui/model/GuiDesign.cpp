/*
 * Keeps the designer's managers and their controls, together with the current manager, the single
 * and multiple selection, the id counter and the undo history. It also stores or loads the whole
 * design as the GUI Creator entry. current_ indexes managers_ and keys_ together, while selected_
 * and multi_ index the current manager's controls. Those selections are cleared or remapped
 * whenever indices shift, and layout_ is bumped. Reorder, Duplicate, Cut and Paste push an undo
 * snapshot first; Restore puts snapshots back into the manager their key names.
 */
#include "GuiDesign.h"

#include <algorithm>
#include <limits>

#include "GuiClipboard.h"
#include "savedformats/GuiCreator.h"

namespace ORV::GUIEDITOR {

namespace {
constexpr int kNewWidth = 100;
constexpr int kNewHeight = 22;
// A lasting empty list, so that Controls can return a reference when no manager is current.
const std::vector<GuiControlRecord> kNoControls;

// Page sizes go into 0..kMaxSize, so a negative width becomes 0.
int ClampSize(int v) { return std::clamp(v, 0, GuiManagerRecord::kMaxSize); }
}  // namespace

// --- managers

const GuiManagerRecord* GuiDesign::CurrentManager() const {
  return current_ >= 0 ? &managers_[static_cast<std::size_t>(current_)] : nullptr;
}

GuiManagerRecord* GuiDesign::Cur() {
  return current_ >= 0 ? &managers_[static_cast<std::size_t>(current_)] : nullptr;
}

bool GuiDesign::SelectManager(int index) {
  // -1 is accepted and means no manager.
  if (index < -1 || index >= static_cast<int>(managers_.size())) return false;
  if (index != current_) ClearSelection();
  // layout_ moves even when the same manager is chosen again.
  ++layout_;
  current_ = index;
  return true;
}

std::int32_t GuiDesign::TakeId() {
  // The counter stops at the top rather than wrap to ids already given.
  const std::int32_t id = nextId_;
  // At INT32_MAX, the same id is handed out again on every call.
  if (nextId_ < std::numeric_limits<std::int32_t>::max()) ++nextId_;
  return id;
}

void GuiDesign::RaiseNextId(std::int32_t seen) {
  // Seeing id 41 while the counter is 10 moves the counter to 42; lower ids leave it alone, and
  // INT32_MAX leaves it at INT32_MAX.
  if (seen >= nextId_) nextId_ = seen < std::numeric_limits<std::int32_t>::max() ? seen + 1 : seen;
}

void GuiDesign::AppendManager(GuiManagerRecord m) {
  managers_.push_back(std::move(m));
  // Keys come from a counter that never goes back, so a deleted manager's key is never given to
  // another manager.
  keys_.push_back(nextKey_++);
}

int GuiDesign::AddManager() {
  GuiManagerRecord m;
  m.id = TakeId();
  // Names run gui_mng0, gui_mng1 and so on from the naming counter, not from the id.
  m.name = "gui_mng" + std::to_string(namingCounter_++);
  AppendManager(std::move(m));
  SelectManager(static_cast<int>(managers_.size()) - 1);
  return current_;
}

bool GuiDesign::DeleteCurrentManager() {
  if (current_ < 0) return false;
  const std::uint64_t key = keys_[static_cast<std::size_t>(current_)];
  // Dropping this manager's snapshots keeps Undo and Redo from restoring into a manager that no
  // longer exists.
  for (std::deque<Snapshot>* stack : {&undo_, &redo_}) {
    std::erase_if(*stack, [key](const Snapshot& s) { return s.key == key; });
  }
  // managers_ and keys_ are erased at the same index so that they stay parallel.
  managers_.erase(managers_.begin() + current_);
  keys_.erase(keys_.begin() + current_);
  SelectManager(-1);
  return true;
}

void GuiDesign::DeleteAllManagers() {
  managers_.clear();
  keys_.clear();
  // No manager is left, so every snapshot goes as well.
  undo_.clear();
  redo_.clear();
  SelectManager(-1);
}

bool GuiDesign::SetPageSize(int width, int height) {
  GuiManagerRecord* m = Cur();
  if (m == nullptr) return false;
  m->width = ClampSize(width);
  m->height = ClampSize(height);
  return true;
}

// --- controls

const std::vector<GuiControlRecord>& GuiDesign::Controls() const {
  const GuiManagerRecord* m = CurrentManager();
  return m != nullptr ? m->controls : kNoControls;
}

int GuiDesign::CreateControl(int x, int y, int kind) {
  GuiManagerRecord* m = Cur();
  if (m == nullptr || GuiKindName(kind) == nullptr) return -1;
  GuiControlRecord c;
  c.id = TakeId();
  c.kind = kind;
  // Each edge is clamped separately, so a control created near the 16-bit limit can come out
  // smaller than 100 x 22.
  c.rect = ClampEdges({x, y, x + kNewWidth, y + kNewHeight});
  m->controls.push_back(std::move(c));
  ++layout_;
  return static_cast<int>(m->controls.size()) - 1;
}

void GuiDesign::SetRect(int index, GuiEdges rect) {
  GuiManagerRecord* m = Cur();
  // An index outside the list is ignored without notice.
  if (m == nullptr || index < 0 || index >= static_cast<int>(m->controls.size())) return;
  m->controls[static_cast<std::size_t>(index)].rect = ClampEdges(rect);
}

int GuiDesign::HitTest(int x, int y, bool withLocked) const {
  const std::vector<GuiControlRecord>& controls = Controls();
  // The search runs from the end, so where controls overlap, the one latest in the list wins.
  for (int i = static_cast<int>(controls.size()) - 1; i >= 0; --i) {
    const GuiControlRecord& c = controls[static_cast<std::size_t>(i)];
    if ((withLocked || !c.lock) && Contains(c.rect, x, y)) return i;
  }
  return -1;
}

// --- selection

void GuiDesign::SetSelected(int index) {
  // Any index outside the current list, -1 included, leaves nothing selected.
  selected_ = index >= 0 && index < static_cast<int>(Controls().size()) ? index : -1;
}

bool GuiDesign::InMulti(int index) const { return std::ranges::find(multi_, index) != multi_.end(); }

void GuiDesign::ToggleMulti(int index) {
  if (index < 0 || index >= static_cast<int>(Controls().size())) return;
  auto it = std::ranges::find(multi_, index);
  if (it != multi_.end()) {
    multi_.erase(it);
  } else {
    multi_.push_back(index);
  }
}

void GuiDesign::ClearSelection() {
  selected_ = -1;
  multi_.clear();
}

void GuiDesign::SelectAll() {
  if (current_ < 0) return;
  for (int i = 0; i < static_cast<int>(Controls().size()); ++i) {
    // Existing members are skipped so that no index appears twice.
    if (!InMulti(i)) multi_.push_back(i);
  }
  selected_ = -1;
}

// --- editing

bool GuiDesign::SetLabel(const std::string& text) {
  GuiManagerRecord* m = Cur();
  if (m == nullptr || selected_ < 0) return false;
  GuiControlRecord& c = m->controls[static_cast<std::size_t>(selected_)];
  // Kinds without a Label row are refused, and an unchanged text reports no change.
  if (!GuiKindHasLabel(c.kind) || c.text == text) return false;
  c.text = text;
  return true;
}

bool GuiDesign::ToggleLock() {
  GuiManagerRecord* m = Cur();
  if (m == nullptr || selected_ < 0) return false;
  GuiControlRecord& c = m->controls[static_cast<std::size_t>(selected_)];
  c.lock = !c.lock;
  // The single selection is dropped after every toggle, whether it locks or unlocks.
  selected_ = -1;
  return true;
}

void GuiDesign::Swap(int i, int j) {
  std::vector<GuiControlRecord>& controls = Cur()->controls;
  const int last = static_cast<int>(controls.size()) - 1;
  // Both ends are clamped: with 5 controls, Up on index 4 gives j 5, clamped to 4, so the control
  // swaps with itself.
  i = std::clamp(i, 0, last);
  j = std::clamp(j, 0, last);
  std::swap(controls[static_cast<std::size_t>(i)], controls[static_cast<std::size_t>(j)]);
  ++layout_;
  // Members of the multiple selection name controls, not places.
  for (int& member : multi_) {
    if (member == i) {
      member = j;
    } else if (member == j) {
      member = i;
    }
  }
  // The single selection follows the moved control to its new place.
  selected_ = j;
}

bool GuiDesign::Reorder(GuiOrder order) {
  if (current_ < 0 || selected_ < 0) return false;
  // The snapshot is taken even when the clamped swap moves nothing.
  PushUndo();
  const int last = static_cast<int>(Controls().size()) - 1;
  switch (order) {
    case GuiOrder::Up:
      // Up means one place later in the list, the direction HitTest prefers where controls
      // overlap.
      Swap(selected_, selected_ + 1);
      break;
    case GuiOrder::Down:
      Swap(selected_, selected_ - 1);
      break;
    case GuiOrder::ToFront:
      Swap(selected_, last);
      break;
    case GuiOrder::ToBack:
      Swap(selected_, 0);
      break;
  }
  return true;
}

void GuiDesign::RemoveIndices(std::vector<int> indices) {
  std::vector<GuiControlRecord>& controls = Cur()->controls;
  // Descending order lets each erase leave the lower indices valid; unique then drops repeats, so
  // {2, 5, 2} becomes {5, 2} and no control is erased twice.
  std::ranges::sort(indices, std::greater<>());
  const auto [first, last] = std::ranges::unique(indices);
  indices.erase(first, last);
  for (int i : indices) controls.erase(controls.begin() + i);
  ++layout_;
  // The indices now name other controls, so all selection goes.
  ClearSelection();
}

bool GuiDesign::DeleteSelection() {
  if (current_ < 0) return false;
  if (!multi_.empty()) {
    RemoveIndices(multi_);
    return true;
  }
  return DeleteSelected();
}

bool GuiDesign::DeleteSelected() {
  // While a multiple selection exists, the Delete key deletes nothing.
  if (current_ < 0 || selected_ < 0 || !multi_.empty()) return false;
  RemoveIndices({selected_});
  return true;
}

bool GuiDesign::Nudge(int dx, int dy) {
  if (current_ < 0) return false;
  // Moving pushes no undo snapshot and keeps the selection; SetRect clamps each moved rectangle.
  std::vector<int> moved = multi_;
  if (moved.empty() && selected_ >= 0) moved.push_back(selected_);
  for (int i : moved) {
    GuiEdges r = Controls()[static_cast<std::size_t>(i)].rect;
    SetRect(i, {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
  }
  return !moved.empty();
}

bool GuiDesign::Duplicate() {
  GuiManagerRecord* m = Cur();
  if (m == nullptr || selected_ < 0) return false;
  PushUndo();
  // The copy keeps every field of the original and lands at the end of the list; the selection
  // stays on the original.
  GuiControlRecord copy = m->controls[static_cast<std::size_t>(selected_)];
  m->controls.push_back(std::move(copy));
  ++layout_;
  return true;
}

// --- clipboard

std::optional<std::string> GuiDesign::Copy() const {
  std::vector<GuiControlRecord> records;
  if (!multi_.empty()) {
    for (int i : multi_) records.push_back(Controls()[static_cast<std::size_t>(i)]);
  } else if (selected_ >= 0) {
    records.push_back(Controls()[static_cast<std::size_t>(selected_)]);
  }
  // With nothing selected the list is empty, and WriteGuiClipboard turns that into nothing.
  return WriteGuiClipboard(records);
}

std::optional<std::string> GuiDesign::Cut() {
  std::optional<std::string> bytes = Copy();
  // Without a selection, nothing is pushed or deleted.
  if (!bytes) return std::nullopt;
  PushUndo();
  DeleteSelection();
  return bytes;
}

bool GuiDesign::Paste(std::string_view bytes) {
  GuiManagerRecord* m = Cur();
  if (m == nullptr) return false;
  std::optional<std::vector<GuiControlRecord>> records = ReadGuiClipboard(bytes);
  // Damaged bytes are rejected before the snapshot, so a failed paste leaves the history
  // untouched.
  if (!records) return false;
  PushUndo();
  ClearSelection();
  const bool several = records->size() > 1;
  for (GuiControlRecord& c : *records) {
    // Pasted ids are kept and the counter is raised past them, so ids made later stay above them.
    RaiseNextId(c.id);
    m->controls.push_back(std::move(c));
    // With more than one record, all of them form the multiple selection; a single record is only
    // singly selected.
    if (several) multi_.push_back(static_cast<int>(m->controls.size()) - 1);
  }
  // The last pasted control is singly selected either way.
  selected_ = static_cast<int>(m->controls.size()) - 1;
  ++layout_;
  return true;
}

// --- undo and redo

void GuiDesign::Push(std::deque<Snapshot>& stack, Snapshot s) {
  while (stack.size() >= kMaxUndo) stack.pop_front();
  // The loop above drops the oldest snapshots from the front, so a stack holds at most kMaxUndo
  // (1001) entries.
  stack.push_back(std::move(s));
}

void GuiDesign::PushUndo() {
  if (current_ < 0) return;
  // A full copy of the current controls, tagged with the manager's key rather than its index,
  // because indices shift when managers are deleted.
  Push(undo_, {keys_[static_cast<std::size_t>(current_)], Controls()});
  redo_.clear();
}

bool GuiDesign::Restore(std::deque<Snapshot>& from, std::deque<Snapshot>& to) {
  while (!from.empty()) {
    Snapshot s = std::move(from.back());
    from.pop_back();
    auto it = std::ranges::find(keys_, s.key);
    if (it == keys_.end()) continue;  // its manager is gone
    // The snapshot's manager becomes current, which may switch managers, and the selection is
    // cleared.
    SelectManager(static_cast<int>(it - keys_.begin()));
    ClearSelection();
    std::vector<GuiControlRecord>& controls = Cur()->controls;
    // The present controls go to the other stack before the snapshot replaces them, so Undo
    // followed by Redo returns to the starting state.
    Push(to, {s.key, std::move(controls)});
    controls = std::move(s.controls);
    ++layout_;
    return true;
  }
  // Reached on an empty stack or one holding only snapshots of deleted managers; those snapshots
  // are consumed.
  return false;
}

bool GuiDesign::Undo() { return Restore(undo_, redo_); }
bool GuiDesign::Redo() { return Restore(redo_, undo_); }

// --- the settings entry

std::string GuiDesign::Store() const {
  // Lists made just as long as they need: a design of a million screens
  // must not hold twice their room while it is stored.
  GuiCreatorData data;
  data.screens.reserve(managers_.size());
  for (const GuiManagerRecord& m : managers_) {
    GuiScreen s{m.name, m.id, m.width, m.height, {}};
    s.controls.reserve(m.controls.size());
    for (const GuiControlRecord& c : m.controls) {
      // Clamped again before narrowing to int16_t, so no edge wraps.
      const GuiEdges r = ClampEdges(c.rect);
      s.controls.push_back({c.kind, c.id, static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
                            static_cast<std::int16_t>(r.right), static_cast<std::int16_t>(r.bottom),
                            static_cast<std::uint8_t>(c.lock ? 1 : 0), c.text});
    }
    data.screens.push_back(std::move(s));
  }
  // The counter itself is stored, so ids made after a reload stay above the stored ones.
  data.tail = GuiCreatorTail(nextId_);
  return WriteGuiCreator(data);
}

bool GuiDesign::Load(std::string_view bytes) {
  std::optional<GuiCreatorData> data = ReadGuiCreator(bytes);
  // Parsing comes first, so damaged bytes leave the design untouched.
  if (!data) return false;
  DeleteAllManagers();
  // A missing counter reads as 0 and a negative one becomes 0; RaiseNextId below then lifts it
  // past every loaded id.
  nextId_ = std::max(0, GuiCreatorNextId(data->tail).value_or(0));
  managers_.reserve(data->screens.size());
  keys_.reserve(data->screens.size());
  for (GuiScreen& s : data->screens) {
    GuiManagerRecord m;
    m.id = s.id;
    RaiseNextId(s.id);
    m.name = std::move(s.name);
    m.width = ClampSize(s.width);
    m.height = ClampSize(s.height);
    m.controls.reserve(s.controls.size());
    for (GuiControl& c : s.controls) {
      RaiseNextId(c.id);
      m.controls.push_back({c.id, c.kind, c.flag != 0, {c.x, c.y, c.width, c.height}, std::move(c.text)});
    }
    // Managers are appended without being selected, so none is current after loading.
    AppendManager(std::move(m));
  }
  return true;
}

}  // namespace ORV::GUIEDITOR
