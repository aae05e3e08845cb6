#pragma once
// The project model: the one source of truth for a game project. It owns one
// list of records per kind 0..8 (a record's position is its row on the
// kind's page), the ten Other entries, one next-identifier counter per kind
// and the pages' zoom values.
//
// Invariants: a new item takes its kind's counter as id and the counter only
// grows until Clear() or a load, so a deleted item's id is not handed out
// again; positions and ids are unrelated (new items go after the cursor).
// Callers may edit records in place (an editor storing its result) but never
// change an id.
//
// The revision counts changes: every member that hands out something to
// change or changes the contents steps it, and it never goes back, so "the
// contents are those of revision r" holds exactly while Revision() == r.
// The pages' zoom values are a view setting and no change; a whole model
// assigned over this one is one change.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "model/Records.h"
#include "model/ResourceKind.h"

namespace ORV {

template <ResourceKind K>
struct RecordOfKind;
template <>
struct RecordOfKind<ResourceKind::Image> {
  using type = ImageRecord;
};
template <>
struct RecordOfKind<ResourceKind::Sprite> {
  using type = SpriteRecord;
};
template <>
struct RecordOfKind<ResourceKind::Animation> {
  using type = AnimationRecord;
};
template <>
struct RecordOfKind<ResourceKind::Particle> {
  using type = ParticleRecord;
};
template <>
struct RecordOfKind<ResourceKind::Font> {
  using type = FontRecord;
};
template <>
struct RecordOfKind<ResourceKind::Sound> {
  using type = SoundRecord;
};
template <>
struct RecordOfKind<ResourceKind::Script> {
  using type = ScriptRecord;
};
template <>
struct RecordOfKind<ResourceKind::Object> {
  using type = ObjectRecord;
};
template <>
struct RecordOfKind<ResourceKind::Layer> {
  using type = LayerRecord;
};
template <ResourceKind K>
using RecordOf = typename RecordOfKind<K>::type;

// A 16-bit count field holds at most this many items, and a sprite at most
// this many frames.
inline constexpr int kMaxItemsPerKind = 65535;
// The pages' zoom values index the six row-image sizes.
inline constexpr int kZoomMin = 0;
inline constexpr int kZoomMax = 5;
inline constexpr int kDefaultZoom = 3;

// Sanitises a text into an item name: keeps the file title (after the last
// '/' or '\', without the extension), puts '_' before a leading digit, and
// replaces every byte that is not an ASCII letter, digit or '_' by '_'.
std::string SanitizeName(std::string_view text);

// A name as a message tells it: whole up to kNameInMessage bytes, else its
// first bytes up to there (never part of a character) and "...", so that a
// message stays short whatever name a file holds.
inline constexpr std::size_t kNameInMessage = 64;
std::string NameInMessage(std::string_view name);

// The Game Setting entry of a new project: "Orvane", 640 x 480, 30 fps.
std::string DefaultGameSettingEntry();

// The revision counter of a model: copying or moving a model in steps the
// target's counter instead of taking the source's number.
class RevisionCounter {
 public:
  RevisionCounter() = default;
  RevisionCounter(const RevisionCounter&) {}
  RevisionCounter& operator=(const RevisionCounter&) {
    Step();
    return *this;
  }
  void Step() { ++value_; }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0;
};

class ProjectModel {
 public:
  ProjectModel() { Clear(); }

  // The new-project state: all lists empty, counters 0, zoom values 3, the
  // Other entries empty but for the default Game Setting entry.
  void Clear();

  template <ResourceKind K>
  const std::vector<RecordOf<K>>& List() const {
    return std::get<PageOf(K)>(lists_);
  }
  // A record to edit in place (never its id); pos must be valid. Counts as
  // a change.
  template <ResourceKind K>
  RecordOf<K>& At(int pos) {
    revision_.Step();
    return std::get<PageOf(K)>(lists_).at(static_cast<std::size_t>(pos));
  }

  // A copy of a record with its name left empty, the name itself never
  // copied: an editor window shows only the start of a name and never
  // changes it, so a name of any length costs an opening nothing. pos must
  // be valid; the contents stay as they were, no change.
  template <ResourceKind K>
  RecordOf<K> CopyWithoutName(int pos) {
    RecordOf<K>& item = std::get<PageOf(K)>(lists_).at(static_cast<std::size_t>(pos));
    // The name goes back once the copy is made, or when making it throws.
    struct PutBack {
      std::string& into;
      std::string name;
      ~PutBack() { into = std::move(name); }
    } putBack{item.name, std::exchange(item.name, std::string())};
    return item;
  }

  const std::vector<ImageRecord>& Images() const { return List<ResourceKind::Image>(); }
  const std::vector<SpriteRecord>& Sprites() const { return List<ResourceKind::Sprite>(); }
  const std::vector<AnimationRecord>& Animations() const { return List<ResourceKind::Animation>(); }
  const std::vector<ParticleRecord>& Particles() const { return List<ResourceKind::Particle>(); }
  const std::vector<FontRecord>& Fonts() const { return List<ResourceKind::Font>(); }
  const std::vector<SoundRecord>& Sounds() const { return List<ResourceKind::Sound>(); }
  const std::vector<ScriptRecord>& Scripts() const { return List<ResourceKind::Script>(); }
  const std::vector<ObjectRecord>& Objects() const { return List<ResourceKind::Object>(); }
  const std::vector<LayerRecord>& Layers() const { return List<ResourceKind::Layer>(); }

  const OtherEntries& Other() const { return other_; }
  // An entry to replace; counts as a change.
  std::string& OtherEntry(int entry) {
    revision_.Step();
    return other_.at(static_cast<std::size_t>(entry));
  }

  // Steps on every change; see the class comment.
  std::uint64_t Revision() const { return revision_.Value(); }

  // Items of a kind 0..8 (Other: its ten entries).
  int Count(ResourceKind kind) const;
  int NextId(ResourceKind kind) const { return nextId_.at(static_cast<std::size_t>(PageOf(kind))); }
  int Zoom(ResourceKind kind) const { return zoom_.at(static_cast<std::size_t>(PageOf(kind))); }
  // Clamped into kZoomMin..kZoomMax; the Other page has none.
  void SetZoom(ResourceKind kind, int value);

  // Creates an item of kind 0..8 after the cursor row (no cursor, -1: after
  // the last row) named key + id with the kind's initial contents. Returns
  // its position; -1 for the Other kind or when the kind's counter has
  // reached the largest int (only a damaged file gets there).
  int NewItem(ResourceKind kind, int cursor);
  // Stores SanitizeName(text) as the name of record row; Other: nothing.
  void SetItemName(ResourceKind kind, int row, std::string_view text);
  // Copies the item at source into a new item right after it, which keeps
  // its own name and id. Returns its position, -1 for Other or a bad source.
  int Duplicate(ResourceKind kind, int source);
  // Swaps the records at i and j, both clamped into the list.
  void MoveItem(ResourceKind kind, int i, int j);
  // Deletes the records at the given positions (any order, duplicates and
  // out-of-range positions ignored); sprites detach their objects first.
  void RemoveRecords(ResourceKind kind, std::vector<int> positions);
  // Empties kind 0..8 (sprites detach every object first); Other: nothing.
  void DeleteAll(ResourceKind kind);
  // Objects with this sprite id (-1: with any sprite) get no sprite, frame 0.
  void ClearObjectSprite(int spriteId);

  // Lookups; -1 (an empty name, (-1, 0)) for none.
  int SpriteIdToIndex(int id) const;  // searches from the last sprite
  int SpriteIndexToId(int index) const;
  int ObjectIdToIndex(int id) const;  // searches from the last object
  int ObjectIndexToId(int index) const;
  std::string ObjectNameById(int id) const;  // searches from the first object
  std::pair<int, int> ObjectSpriteFrameById(int id) const;
  std::pair<int, int> ObjectSpriteFrameByIndex(int index) const;
  // The rows the searches from the last (and the lookups made of them) have
  // looked at so far, in every model of the process: a lookup per element
  // of a large list shows here as the list's length times the elements,
  // counted the same however loaded the machine is.
  static std::uint64_t RowsSearched();

  // "" when every kind fits its 16-bit count and every sprite its 16-bit
  // frame count; otherwise the message that refuses a save or a run.
  std::string CheckLimits() const;
  // "" when the project file's reader decodes every picture (PictureAdmitted);
  // otherwise the message that refuses a save: a picture it would not decode
  // makes the whole file unreadable.
  std::string CheckPictureSizes() const;

  // For the project file reader: appends a stored record as it is and sets
  // a counter, raised to 0 and above every id in the list so ids stay
  // unique and never -1.
  template <ResourceKind K>
  void AppendStored(RecordOf<K> record) {
    revision_.Step();
    std::get<PageOf(K)>(lists_).push_back(std::move(record));
  }
  void RestoreNextId(ResourceKind kind, int counter);

 private:
  using Lists = std::tuple<std::vector<ImageRecord>, std::vector<SpriteRecord>, std::vector<AnimationRecord>,
                           std::vector<ParticleRecord>, std::vector<FontRecord>, std::vector<SoundRecord>,
                           std::vector<ScriptRecord>, std::vector<ObjectRecord>, std::vector<LayerRecord>>;
  // Runs f on the list of kind 0..8; false for Other.
  template <class F>
  bool WithList(ResourceKind kind, F&& f);
  template <class F>
  bool WithList(ResourceKind kind, F&& f) const;

  Lists lists_;
  OtherEntries other_;
  std::array<int, kKindCount> nextId_{};
  std::array<int, kKindCount> zoom_{};
  RevisionCounter revision_;
};

}  // namespace ORV
