/*
 * Opens one project item in its kind's editor window and writes the window's result back into the
 * project. Open picks a handler from a table indexed by the kind's page. OpenRecord copies the row
 * without its name, and Edit builds a window through the factory, runs it modally and takes
 * Store's value only when Execute returns 1; StoreEdited then copies the edited fields over the
 * live record. The optional hooks are then told which rows need their image rebuilt and which item
 * was stored. For objects, the host handed to the window can open a nested sprite window or create
 * a new sprite, and both re-enter Open while the outer window is still running. managerRow_ goes
 * into the Other page's copy and is reset to 0 only after a store.
 */
#include "ItemOpener.h"

#include <array>

#include "MapThumbnail.h"

namespace ORV {

namespace {

using K = ResourceKind;

// Copies what the kind's window edits from the window's copy into the
// project's record; name and id stay the record's own.
void StoreEdited(ImageRecord& into, ImageRecord&& from) {
  // Each overload copies only the fields that kind's window edits; the record keeps its own id and
  // name.
  into.picture = std::move(from.picture);
  into.settings = std::move(from.settings);
}
void StoreEdited(SpriteRecord& into, SpriteRecord&& from) {
  into.frames = std::move(from.frames);
  into.originX = from.originX;
  into.originY = from.originY;
}
void StoreEdited(DataRecord& into, DataRecord&& from) { into.data = std::move(from.data); }
void StoreEdited(FontRecord& into, FontRecord&& from) {
  into.settings = std::move(from.settings);
  into.glyphSheet = std::move(from.glyphSheet);
}
void StoreEdited(ScriptRecord& into, ScriptRecord&& from) { into.text = std::move(from.text); }
void StoreEdited(ObjectRecord& into, ObjectRecord&& from) {
  into.blob = std::move(from.blob);
  into.spriteId = from.spriteId;
  into.frame = from.frame;
  into.depth = from.depth;
  into.visible = from.visible;
}
void StoreEdited(LayerRecord& into, LayerRecord&& from) {
  into.mapBlob = std::move(from.mapBlob);
  // The window hands back the whole rendered map, and MapThumbnail fits it into the row's
  // thumbnail size.
  into.thumbnail = MapThumbnail(from.thumbnail);
}

}  // namespace

ItemOpener::ItemOpener(ProjectModel& project, const EditorFactory& factory, ItemOpenerHooks hooks)
    : project_(project), factory_(factory), hooks_(std::move(hooks)) {}

bool ItemOpener::Open(ResourceKind kind, int row) {
  using Opening = bool (ItemOpener::*)(int);
  // The table's order must follow the kinds' page order, with the Other page last; at() throws if
  // PageOf gives a slot outside the table.
  static constexpr std::array<Opening, kKindCount> kByPage = {
      &ItemOpener::OpenRecord<K::Image>,     &ItemOpener::OpenRecord<K::Sprite>,
      &ItemOpener::OpenRecord<K::Animation>, &ItemOpener::OpenRecord<K::Particle>,
      &ItemOpener::OpenRecord<K::Font>,      &ItemOpener::OpenRecord<K::Sound>,
      &ItemOpener::OpenRecord<K::Script>,    &ItemOpener::OpenRecord<K::Object>,
      &ItemOpener::OpenRecord<K::Layer>,     &ItemOpener::OpenOther};
  return (this->*kByPage.at(static_cast<std::size_t>(PageOf(kind))))(row);
}

template <ResourceKind K>
bool ItemOpener::OpenRecord(int row) {
  // A row out of range opens no window and reports false.
  if (row < 0 || row >= project_.Count(K)) return false;
  // The window gets one copy of the item, its name left out, and the name
  // by reference before it runs. No reference into the list is held across
  // the window's run: a nested window may add items to another list
  // meanwhile.
  RecordOf<K> copy = project_.CopyWithoutName<K>(row);
  std::optional<ItemValue> edited =
      Edit(K, project_.List<K>()[static_cast<std::size_t>(row)].name, std::move(copy));
  // A window that hands back a different alternative is treated like a cancel.
  RecordOf<K>* result = edited ? std::get_if<RecordOf<K>>(&*edited) : nullptr;
  // The record is looked up again after the run, so the write goes to the row as it stands now.
  if (result) StoreEdited(project_.At<K>(row), std::move(*result));

  // A nested sprite edit may have changed the picture of an object's row,
  // so that row is rebuilt whatever the object window answered.
  if constexpr (K == K::Object) Changed(K, row);
  if (!result) return false;
  if constexpr (K == K::Image || K == K::Sprite || K == K::Layer) Changed(K, row);
  // A stored sprite also rebuilds every object row whose spriteId matches its id, since those rows
  // show the sprite's frame.
  if constexpr (K == K::Sprite) {
    const int spriteId = project_.List<K>()[static_cast<std::size_t>(row)].id;
    const auto& objects = project_.Objects();
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (objects[i].spriteId == spriteId) Changed(K::Object, static_cast<int>(i));
  }
  if (hooks_.stored) hooks_.stored(K, row);
  return true;
}

bool ItemOpener::OpenOther(int entry) {
  if (entry < 0 || entry >= kOtherEntryCount) return false;
  // The copy carries the manager row last set for the GUI Creator entry.
  OtherItem copy{entry, project_.Other()[static_cast<std::size_t>(entry)], managerRow_};
  std::optional<ItemValue> edited =
      Edit(K::Other, OtherEntryNames[static_cast<std::size_t>(entry)], std::move(copy));
  OtherItem* result = edited ? std::get_if<OtherItem>(&*edited) : nullptr;
  if (!result) return false;
  project_.OtherEntry(entry) = std::move(result->text);
  // Reset only after a store; a cancelled edit keeps the row for the next opening.
  managerRow_ = 0;
  if (hooks_.stored) hooks_.stored(K::Other, entry);
  return true;
}

std::optional<ItemValue> ItemOpener::Edit(ResourceKind kind, const std::string& name, ItemValue copy) {
  // Only the object window gets callbacks; for every other kind they stay empty.
  EditorHost host{project_, {}, {}};
  if (kind == K::Object) {
    host.editSprite = [this](int spriteRow) {
      // Invalid sprite rows are ignored; a valid row is selected first, then opened as a nested
      // edit.
      if (spriteRow < 0 || spriteRow >= project_.Count(K::Sprite)) return;
      if (hooks_.selectRow) hooks_.selectRow(K::Sprite, spriteRow);
      Open(K::Sprite, spriteRow);
    };
    host.newSprite = [this] { NewSprite(); };
  }
  // A kind with no registered maker gets no window, and that counts the same as a cancel.
  std::unique_ptr<EditorWindow> window = factory_.Make(kind, host);
  if (!window) return std::nullopt;
  window->SetItemName(name);
  window->Load(std::move(copy));
  // Store is called only after Execute answers 1, as the window interface requires.
  if (window->Execute() != 1) return std::nullopt;
  return window->Store();
}

void ItemOpener::Changed(ResourceKind kind, int row) const {
  if (hooks_.rowImageChanged) hooks_.rowImageChanged(kind, row);
}

void ItemOpener::NewSprite() {
  // Passes the last sprite row to NewItem; a negative result means no sprite was added and nothing
  // follows.
  const int row = project_.NewItem(K::Sprite, project_.Count(K::Sprite) - 1);
  if (row < 0) return;
  if (hooks_.itemAdded) hooks_.itemAdded(K::Sprite, row);
  if (hooks_.selectRow) hooks_.selectRow(K::Sprite, row);
  // The new sprite is reported and selected before it is opened, so its row exists while its
  // window runs.
  Open(K::Sprite, row);
}

}  // namespace ORV
