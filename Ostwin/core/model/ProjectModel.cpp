/*
 * Implements the project model's operations on its nine record lists, the Other entries, the
 * per-kind id counters and the zoom values. WithList maps a runtime ResourceKind to the matching
 * vector in the tuple and runs a generic lambda on it, returning false for Other. This lets each
 * member handle all nine record types with one lambda. A member that alters contents steps
 * revision_ only once it knows something changes. Removing sprites first clears the references
 * objects hold, and id lookups search from the last row and add the rows they scan to a
 * process-wide tally.
 */
#include "model/ProjectModel.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "savedformats/GameSettings.h"
#include "model/ImageHelpers.h"
#include "projectfile/ProjectLimits.h"

namespace ORV {

namespace {

constexpr int kNewImageSize = 64;
// A counter that reached this hands out no more ids rather than overflow.
constexpr int kIdExhausted = std::numeric_limits<int>::max();

// Accepts ASCII letters, digits and '_' only, so each byte of a multi-byte UTF-8 character fails
// and becomes its own '_'.
bool IsNameByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// What a new item of each kind holds besides its name and id.
template <class R>
void InitNew(R&) {}
// These exact-match non-template overloads win over the empty template, so only images and sprites
// start with content: a blank 64 x 64 picture, or one blank frame.
void InitNew(ImageRecord& r) { r.picture = TransparentImage(kNewImageSize, kNewImageSize); }
void InitNew(SpriteRecord& r) { r.frames = {TransparentImage(kNewImageSize, kNewImageSize)}; }

// The record with its content copied from src but its own name and id.
template <class R>
R CopyContent(const R& src, const R& self) {
  // Copies every field of src, then puts back self's name and id.
  R r = src;
  r.name = self.name;
  r.id = self.id;
  return r;
}

}  // namespace

std::string SanitizeName(std::string_view text) {
  // Example: "3d ship.png" gives the title "3d ship", then "_3d ship", then "_3d_ship"; the
  // inserted '_' passes the byte test.
  std::string name = FileTitle(text);
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') name.insert(name.begin(), '_');
  for (char& c : name) {
    if (!IsNameByte(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

std::string NameInMessage(std::string_view name) {
  if (name.size() <= kNameInMessage) return std::string(name);
  // end starts at the first byte past the limit and steps back over UTF-8 continuation bytes
  // (10xxxxxx), so the cut falls before a character's lead byte. Example: 63 'a' then a two-byte
  // character: byte 64 is a continuation byte, so end becomes 63.
  std::size_t end = kNameInMessage;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;  // inside a character
  return std::string(name.substr(0, end)) + "...";
}

std::string DefaultGameSettingEntry() { return WriteGameSettings(GameSettings{}); }

template <class F>
bool ProjectModel::WithList(ResourceKind kind, F&& f) {
  // The ResourceKind values follow the tuple's element order, so case k uses element k.
  switch (kind) {
    case ResourceKind::Image:
      f(std::get<0>(lists_));
      return true;
    case ResourceKind::Sprite:
      f(std::get<1>(lists_));
      return true;
    case ResourceKind::Animation:
      f(std::get<2>(lists_));
      return true;
    case ResourceKind::Particle:
      f(std::get<3>(lists_));
      return true;
    case ResourceKind::Font:
      f(std::get<4>(lists_));
      return true;
    case ResourceKind::Sound:
      f(std::get<5>(lists_));
      return true;
    case ResourceKind::Script:
      f(std::get<6>(lists_));
      return true;
    case ResourceKind::Object:
      f(std::get<7>(lists_));
      return true;
    case ResourceKind::Layer:
      f(std::get<8>(lists_));
      return true;
    case ResourceKind::Other:
      break;
  }
  return false;
}

template <class F>
bool ProjectModel::WithList(ResourceKind kind, F&& f) const {
  // Reuses the non-const dispatch; the wrapping lambda hands f each list only as const.
  return const_cast<ProjectModel*>(this)->WithList(kind, [&](const auto& list) { f(list); });
}

void ProjectModel::Clear() {
  // Steps first, so clearing an already new model still counts as one change.
  revision_.Step();
  std::apply([](auto&... list) { (list.clear(), ...); }, lists_);
  nextId_.fill(0);
  zoom_.fill(kDefaultZoom);
  other_ = {};
  other_[kOtherGameSetting] = DefaultGameSettingEntry();
}

int ProjectModel::Count(ResourceKind kind) const {
  // Starts at the Other entry count because WithList calls nothing for Other, so that kind reports
  // its ten entries.
  int n = kOtherEntryCount;
  WithList(kind, [&](const auto& list) { n = static_cast<int>(list.size()); });
  return n;
}

void ProjectModel::SetZoom(ResourceKind kind, int value) {
  // No revision step, because zoom is a view setting.
  if (kind == ResourceKind::Other) return;
  zoom_[static_cast<std::size_t>(PageOf(kind))] = std::clamp(value, kZoomMin, kZoomMax);
}

int ProjectModel::NewItem(ResourceKind kind, int cursor) {
  int pos = -1;
  WithList(kind, [&](auto& list) {
    int& counter = nextId_[static_cast<std::size_t>(PageOf(kind))];
    // An exhausted counter leaves pos at -1 and inserts nothing.
    if (counter == kIdExhausted) return;
    const int count = static_cast<int>(list.size());
    // A cursor outside the list means "after the last row". With 2 rows, cursor 7 becomes 1 and
    // the item goes to position 2; an empty list gives position 0.
    if (cursor < 0 || cursor >= count) cursor = count - 1;
    pos = cursor + 1;
    typename std::decay_t<decltype(list)>::value_type r;
    // The id takes the counter's value and the counter then grows, so a deleted item's id is not
    // reused.
    r.id = counter++;
    r.name =
        std::string(ResourceKindTable[static_cast<std::size_t>(PageOf(kind))].key) + std::to_string(r.id);
    InitNew(r);
    list.insert(list.begin() + pos, std::move(r));
    revision_.Step();
  });
  return pos;
}

void ProjectModel::SetItemName(ResourceKind kind, int row, std::string_view text) {
  WithList(kind, [&](auto& list) {
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    list[static_cast<std::size_t>(row)].name = SanitizeName(text);
    revision_.Step();
  });
}

int ProjectModel::Duplicate(ResourceKind kind, int source) {
  // The source is checked before NewItem, so a bad source creates nothing.
  if (source < 0 || source >= Count(kind) || kind == ResourceKind::Other) return -1;
  const int pos = NewItem(kind, source);
  if (pos < 0) return -1;
  // NewItem inserted at source + 1, so source still indexes the original record.
  WithList(kind, [&](auto& list) {
    auto& copy = list[static_cast<std::size_t>(pos)];
    copy = CopyContent(list[static_cast<std::size_t>(source)], copy);
  });
  return pos;
}

void ProjectModel::MoveItem(ResourceKind kind, int i, int j) {
  WithList(kind, [&](auto& list) {
    if (list.empty()) return;
    const int last = static_cast<int>(list.size()) - 1;
    i = std::clamp(i, 0, last);
    j = std::clamp(j, 0, last);
    if (i == j) return;
    // A swap, not a move: the rows between i and j keep their places.
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    revision_.Step();
  });
}

void ProjectModel::RemoveRecords(ResourceKind kind, std::vector<int> positions) {
  // Sorted and deduplicated, so the reverse walk below erases each row once, from the highest
  // index down.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  WithList(kind, [&](auto& list) {
    // From the last position to the first, so the earlier ones stay valid.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
      if (*it < 0 || *it >= static_cast<int>(list.size())) continue;
      // Objects are detached by the sprite's id while its record still exists.
      if (kind == ResourceKind::Sprite) ClearObjectSprite(list[static_cast<std::size_t>(*it)].id);
      list.erase(list.begin() + *it);
      // Each erased row is one step; out-of-range positions step nothing.
      revision_.Step();
    }
  });
}

void ProjectModel::DeleteAll(ResourceKind kind) {
  // -1 detaches every object that has any sprite, before the sprites go.
  if (kind == ResourceKind::Sprite) ClearObjectSprite(-1);
  WithList(kind, [this](auto& list) {
    if (list.empty()) return;
    list.clear();
    revision_.Step();
  });
}

void ProjectModel::ClearObjectSprite(int spriteId) {
  auto& objects = std::get<PageOf(ResourceKind::Object)>(lists_);
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    // -1 matches every object that has a sprite; objects already without one are left alone and
    // step nothing.
    if (spriteId == -1 ? it->spriteId != -1 : it->spriteId == spriteId) {
      it->spriteId = -1;
      it->frame = 0;
      revision_.Step();
    }
  }
}

namespace {

// Relaxed ordering, because only the total matters and it orders no other memory.
std::atomic<std::uint64_t> g_rowsSearched{0};

template <class R>
int IdToIndexFromLast(const std::vector<R>& list, int id) {
  int i = static_cast<int>(list.size()) - 1;
  while (i >= 0 && list[static_cast<std::size_t>(i)].id != id) --i;
  // The rows looked at run from the end down to the match at i, which is size - i of them; a miss
  // (i = -1) counts the whole list. Example: 10 rows with a match at 7 counts 3.
  g_rowsSearched.fetch_add(list.size() - static_cast<std::size_t>(std::max(i, 0)), std::memory_order_relaxed);
  return i;
}

template <class R>
int IndexToId(const std::vector<R>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return -1;
  return list[static_cast<std::size_t>(index)].id;
}

}  // namespace

std::uint64_t ProjectModel::RowsSearched() { return g_rowsSearched.load(std::memory_order_relaxed); }

int ProjectModel::SpriteIdToIndex(int id) const { return IdToIndexFromLast(Sprites(), id); }
int ProjectModel::SpriteIndexToId(int index) const { return IndexToId(Sprites(), index); }
int ProjectModel::ObjectIdToIndex(int id) const { return IdToIndexFromLast(Objects(), id); }
int ProjectModel::ObjectIndexToId(int index) const { return IndexToId(Objects(), index); }

std::string ProjectModel::ObjectNameById(int id) const {
  for (const ObjectRecord& o : Objects()) {
    if (o.id == id) return o.name;
  }
  return {};
}

std::pair<int, int> ProjectModel::ObjectSpriteFrameByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(Objects().size())) return {-1, 0};
  const ObjectRecord& o = Objects()[static_cast<std::size_t>(index)];
  return {SpriteIdToIndex(o.spriteId), o.frame};
}

std::pair<int, int> ProjectModel::ObjectSpriteFrameById(int id) const {
  return ObjectSpriteFrameByIndex(ObjectIdToIndex(id));
}

std::string ProjectModel::CheckLimits() const {
  for (int page = 0; page < kListKindCount; ++page) {
    const auto kind = static_cast<ResourceKind>(page);
    // Each kind's count must fit 16 bits; the first kind over the limit gives the message.
    if (Count(kind) > kMaxItemsPerKind) {
      return "Too many items of the kind " +
             std::string(ResourceKindTable[static_cast<std::size_t>(page)].displayName) + ": " +
             std::to_string(Count(kind)) + " (at most " + std::to_string(kMaxItemsPerKind) + ").";
    }
  }
  for (const SpriteRecord& s : Sprites()) {
    if (s.frames.size() > static_cast<std::size_t>(kMaxItemsPerKind)) {
      return "Too many frames in the sprite " + NameInMessage(s.name) + ": " +
             std::to_string(s.frames.size()) + " (at most " + std::to_string(kMaxItemsPerKind) + ").";
    }
  }
  return {};
}

std::string ProjectModel::CheckPictureSizes() const {
  const auto tooLarge = [](const QImage& p, const std::string& what) -> std::string {
    if (p.isNull() || PictureAdmitted(p.width(), p.height())) return {};
    return what + " is " + std::to_string(p.width()) + " x " + std::to_string(p.height()) +
           " pixels, larger than a project file holds (" + std::to_string(kInflateCap >> 20) +
           " MiB of pixels a picture).";
  };
  // Checks images, then map thumbnails, then each sprite's frames in order; the first picture
  // refused gives the message. Null pictures always pass.
  for (const ImageRecord& i : Images())
    if (std::string why = tooLarge(i.picture, "The image " + NameInMessage(i.name)); !why.empty()) return why;
  for (const LayerRecord& l : Layers())
    if (std::string why = tooLarge(l.thumbnail, "The thumbnail of the map " + NameInMessage(l.name));
        !why.empty())
      return why;
  for (const SpriteRecord& s : Sprites())
    for (std::size_t f = 0; f < s.frames.size(); ++f)
      if (std::string why =
              tooLarge(s.frames[f], "Frame " + std::to_string(f) + " of the sprite " + NameInMessage(s.name));
          !why.empty())
        return why;
  return {};
}

void ProjectModel::RestoreNextId(ResourceKind kind, int counter) {
  // Never negative (-1 means "none" in references), never at or below a
  // stored id.
  counter = std::max(counter, 0);
  revision_.Step();
  WithList(kind, [&](const auto& list) {
    for (const auto& r : list) {
      // Each id at or above the counter lifts it to id + 1, and an id at the largest int leaves it
      // there, exhausted, instead of overflowing. Example: stored id 8 and counter 2 give 9.
      if (r.id >= counter) counter = r.id == kIdExhausted ? kIdExhausted : r.id + 1;
    }
    nextId_[static_cast<std::size_t>(PageOf(kind))] = counter;
  });
}

}  // namespace ORV
