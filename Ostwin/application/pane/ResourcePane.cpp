/*
 * Binds one list view per page to the project model. Each list's events reach OnAction codes or
 * direct calls through lambdas that capture their page number, and those calls change the project
 * and the list rows together. Rows store no names; textOf reads them from the project on each
 * draw. Row images are made lazily by ShowRows, and held_ records per page a span outside which no
 * row holds an image, so dropping or invalidating images only has to walk or widen that span.
 */
#include "ResourcePane.h"

#include <algorithm>
#include <string_view>

#include "BorderFrame.h"
#include "KeyCodes.h"
#include "PromptYesNo.h"
#include "RowImage.h"
#include "ShownText.h"

namespace ORV {

namespace {

constexpr int kOtherPage = PageOf(ResourceKind::Other);
constexpr int kSpritePage = PageOf(ResourceKind::Sprite);
constexpr int kObjectPage = PageOf(ResourceKind::Object);

ResourceKind KindOf(int page) { return static_cast<ResourceKind>(page); }
// Only these pages are backed by project records; the Other page fails this test and has only its
// fixed rows.
bool IsListPage(int page) { return page >= 0 && page < kListKindCount; }

// The name of record `row` of kind 0..8; "" for anything else. It stays
// valid until the project changes.
std::string_view ItemName(const ProjectModel& project, int page, int row) {
  std::string_view name;
  // Generic over every record list: a row outside the list leaves name empty, so row 5 of three
  // images gives "".
  const auto pick = [&](const auto& list) {
    if (row >= 0 && std::size_t(row) < list.size()) name = list[std::size_t(row)].name;
  };
  switch (KindOf(page)) {
    case ResourceKind::Image:
      pick(project.Images());
      break;
    case ResourceKind::Sprite:
      pick(project.Sprites());
      break;
    case ResourceKind::Animation:
      pick(project.Animations());
      break;
    case ResourceKind::Particle:
      pick(project.Particles());
      break;
    case ResourceKind::Font:
      pick(project.Fonts());
      break;
    case ResourceKind::Sound:
      pick(project.Sounds());
      break;
    case ResourceKind::Script:
      pick(project.Scripts());
      break;
    case ResourceKind::Object:
      pick(project.Objects());
      break;
    case ResourceKind::Layer:
      pick(project.Layers());
      break;
    // The Other page has no records, so its rows never get a name from here.
    case ResourceKind::Other:
      break;
  }
  return name;
}

// The name as a line `pixels` wide shows it (all of it for -1), whatever
// its length.
QString RowText(const ProjectModel& project, int page, int row, int pixels) {
  const std::string_view name = ItemName(project, page, row);
  // With -1 the whole name is returned as UTF-8; with any other width ShownText fits it to that
  // many pixels.
  return pixels < 0 ? QString::fromUtf8(name.data(), qsizetype(name.size()))
                    : GUI_EX::ShownText(name, pixels);
}

}  // namespace

int IconSizeOfZoom(int zoom) {
  // Out-of-range zoom values are clamped before indexing: 7 becomes 5 and gives 256, and -2
  // becomes 0 and gives 32.
  return kIconSizeTable[static_cast<std::size_t>(std::clamp(zoom, kZoomMin, kZoomMax))];
}

ResourcePane::ResourcePane(ProjectModel& project) : project_(project) {
  SetFrame(GUI_EX::Border2Frame());
  // Every callback captures p by value, so each list reports events for its own page even though
  // all of them share these handlers.
  for (int p = 0; p < kKindCount; ++p) {
    GUI_EX::SliderZoom& slider = zoom[std::size_t(p)];
    slider.MinMax(kZoomMin, kZoomMax);
    slider.ticks = kZoomMax;
    slider.WhenAction = [this, p] { SetPageZoom(p, zoom[std::size_t(p)].value); };
    // Releasing the slider applies the value again, in the same way as moving it.
    slider.WhenSlideEnd = slider.WhenAction;

    GUI_EX::ListView& list = lists_[std::size_t(p)];
    Add(list);
    list.SizePos();
    list.renameable = AllowsRename(p);
    list.WhenBar = [this, p](GUI_EX::BarEx& bar) { BuildContextMenu(bar, p); };
    list.WhenLeftDouble = [this, p] { OnAction(kOpenPage + p); };
    list.WhenEnter = list.WhenLeftDouble;
    list.WhenRename = [this, p] { OnAction(kRenamed + p); };
    list.WhenSel = [this] { OnAction(kSelection); };
    list.WhenDeselect = list.WhenSel;
    list.WhenRemove = [this, p](std::vector<int> rows) { RemoveRecords(p, std::move(rows)); };
    list.WhenShowItems = [this, p](int first, int last) { ShowRows(p, first, last); };
    // The rows of a kind show the project's names: the list keeps no copy.
    if (IsListPage(p))
      list.textOf = [this, p](int row, int pixels) { return RowText(project_, p, row, pixels); };
  }
  // The fixed rows are added only once, here; Reload clears only the list pages, so these rows
  // survive every reload.
  for (const char* row : kOtherRows) lists_[kOtherPage].Add(QString::fromUtf8(row), QImage());
  // The pages are filled before SetPage(0) shows the first one.
  Reload();
  SetPage(0);
}

ResourcePane::~ResourcePane() = default;

ItemOpenerHooks ResourcePane::OpenerHooks() {
  ItemOpenerHooks hooks;
  hooks.rowImageChanged = [this](ResourceKind kind, int row) {
    // Uses the page's current icon size, so a rebuilt image matches the other rows on that page.
    RefreshItemImage(PageOf(kind), PageIconSize(PageOf(kind)), row);
  };
  hooks.stored = [this](ResourceKind kind, int row) {
    List(PageOf(kind)).SetItemModify(row, true);
    WhenModify();
  };
  hooks.selectRow = [this](ResourceKind kind, int row) {
    List(PageOf(kind)).SetCursor(row);
    List(PageOf(kind)).Refresh();
  };
  hooks.itemAdded = [this](ResourceKind kind, int row) {
    InsertRow(PageOf(kind), row);
    WhenModify();
  };
  return hooks;
}

// --- Pages ---

void ResourcePane::SetPage(int page) {
  // Any out-of-range page is clamped: -3 shows page 0.
  page_ = std::clamp(page, 0, kKindCount - 1);
  // A rename in progress on the page left behind is stored, not lost.
  for (GUI_EX::ListView& list : lists_) list.CloseView();
  // Only the page shown keeps row images; the others make theirs again
  // when they are shown.
  for (int p = 0; p < kKindCount; ++p)
    if (p != page_) DropRowImages(p);
  lists_[std::size_t(page_)].Show();
}

int ResourcePane::GetCursor() const { return List(page_).cursor; }

void ResourcePane::SetCursor(int row) {
  List(page_).SetCursor(row);
  List(page_).Refresh();
}

int ResourcePane::GetCount() const { return List(page_).GetCount(); }

// at() throws std::out_of_range for a page outside the array, so a bad page number cannot read
// past lists_.
GUI_EX::ListView& ResourcePane::List(int page) { return lists_.at(std::size_t(page)); }
const GUI_EX::ListView& ResourcePane::List(int page) const { return lists_.at(std::size_t(page)); }

bool ResourcePane::AllowsRename(int page) {
  return page != PageOf(ResourceKind::Particle) && page != kOtherPage;
}

// --- Commands ---

void ResourcePane::OnAction(int code) {
  GUI_EX::ListView& list = List(page_);
  switch (code) {
    // Creates the item and then opens it through a nested OnAction, which also runs Action()
    // before this call runs it again.
    case kNewItem:
      if (!IsListPage(page_)) break;
      WhenModify();
      NewItem(page_);
      OnAction(kOpenPage + page_);
      list.SetFocus();
      break;
    case kRename:
      // Fires before the rename check, so it fires even on pages that refuse a rename.
      WhenModify();
      if (AllowsRename(page_)) list.StartRename();
      break;
    case kOpenCursor:
      // Runs the handler bound in the constructor, so it opens the cursor row of page_ through
      // kOpenPage + page_.
      list.WhenLeftDouble();
      break;
    case kSelection:
      WhenSelectItem();
      break;
    case kNewSprite:
      // Putting the cursor on the last sprite makes NewItem insert after it; with no sprites the
      // cursor stays -1 and is passed on as -1.
      List(kSpritePage).SetCursor(List(kSpritePage).GetCount() - 1);
      NewItem(kSpritePage);
      OpenItem(kSpritePage);
      break;
    default:
      // Ranged codes carry their page: 103 opens page 3's cursor row, and 205 ends a rename on
      // page 5.
      if (code >= kOpenPage && code < kOpenPage + kKindCount) {
        const int page = code - kOpenPage;
        const int row = List(page).cursor;
        if (row >= 0) WhenOpen(KindOf(page), row);
      } else if (code >= kRenamed && code < kRenamed + kKindCount) {
        Renamed(code - kRenamed);
      }
      break;
  }
  Action();
}

void ResourcePane::NewItem(int page) {
  if (!IsListPage(page)) return;
  GUI_EX::ListView& list = List(page);
  // With no cursor, the new item goes after the last row; on an empty list -1 is passed to the
  // project.
  if (list.cursor < 0) list.SetCursor(list.GetCount() - 1);
  const int row = project_.NewItem(KindOf(page), list.cursor);
  // A negative row means the project made no item, so the list stays as it was.
  if (row < 0) return;
  InsertRow(page, row);
  OnAction(kSelection);
}

void ResourcePane::OpenItem(int page) {
  if (page < 0 || page >= kKindCount) return;
  OnAction(kOpenPage + page);
  List(page).SetFocus();
}

void ResourcePane::OpenSprite(int index) {
  List(kSpritePage).SetCursor(index);
  OpenItem(kSpritePage);
}

void ResourcePane::Duplicate() {
  GUI_EX::ListView& list = List(page_);
  if (!IsListPage(page_) || list.cursor < 0) return;
  WhenModify();
  const int row = project_.Duplicate(KindOf(page_), list.cursor);
  if (row < 0) return;
  InsertRow(page_, row);
  OnAction(kSelection);
}

void ResourcePane::Delete() {
  if (!IsListPage(page_)) return;
  List(page_).RemoveSelected();
  Action();
  Refresh();
}

bool ResourcePane::DeleteAll() {
  if (!IsListPage(page_)) return false;
  // Every item of the kind goes at once: the user confirms it first.
  const std::string_view kind = ResourceKindTable[std::size_t(page_)].key;
  const QString question = QObject::tr("Are you sure you want to delete all the %1s?")
                               .arg(QString::fromUtf8(kind.data(), qsizetype(kind.size())));
  // Only Yes proceeds; any other answer leaves both the list and the project unchanged.
  if (GUI_EX::PromptYesNo(question, QObject::tr("Warming")) != Upp::IDYES) return false;
  WhenModify();
  // The rows go first, and RowsMoved then sees a count of 0, so a held span becomes empty.
  List(page_).Clear();
  RowsMoved(page_);
  project_.DeleteAll(KindOf(page_));
  // Objects show their sprite's frame, so removing every sprite invalidates the objects' images.
  if (page_ == kSpritePage) RefreshObjectImages();
  Action();
  Refresh();
  return true;
}

void ResourcePane::MoveItem(int i, int j) {
  GUI_EX::ListView& list = List(page_);
  const int n = list.GetCount();
  // Both indices are clamped before use: with 4 rows, MoveItem(-1, 9) swaps rows 0 and 3.
  if (!IsListPage(page_) || n == 0) return;
  i = std::clamp(i, 0, n - 1);
  j = std::clamp(j, 0, n - 1);
  if (i == j) return;
  list.Swap(i, j);
  RowsMoved(page_);
  project_.MoveItem(KindOf(page_), i, j);
  WhenModify();
}

void ResourcePane::StartRename() {
  WhenModify();
  GUI_EX::ListView& list = List(page_);
  if (list.cursor >= 0 && list.cursor < list.GetCount() && AllowsRename(page_)) list.StartRename();
}

// Runs when the list has already removed the rows, so the row indices have shifted before the
// project drops the same records.
void ResourcePane::RemoveRecords(int page, std::vector<int> rows) {
  RowsMoved(page);
  project_.RemoveRecords(KindOf(page), std::move(rows));
  if (page == kSpritePage) RefreshObjectImages();
}

void ResourcePane::Renamed(int page) {
  GUI_EX::ListView& list = List(page);
  const int row = list.cursor;
  if (!IsListPage(page) || !AllowsRename(page) || row < 0 || row >= list.GetCount()) return;
  // Copied before SetItemName, since the view from ItemName only stays valid until the project
  // changes.
  const std::string old(ItemName(project_, page, row));
  const std::string name = SanitizeName(list.GetText(row).toStdString());
  // A name that sanitises to nothing could not stand in the generated
  // script: the item keeps its name.
  if (!name.empty() && name != old) {
    project_.SetItemName(KindOf(page), row, name);
    list.SetItemModify(row, true);
    WhenModify();
  }
  // The row shows the project's name again, whatever the field held.
  list.SetText(row, QString());
  list.Refresh();
}

// --- Rows ---

void ResourcePane::InsertRow(int page, int row) {
  GUI_EX::ListView& list = List(page);
  // Its name is the project's; its image comes when it is in view.
  list.SetCount(list.GetCount() + 1);
  list.MoveLastTo(row);
  RowsMoved(page);
}

// Setting the size it already has is enough to drop every object image, so each one is rebuilt
// from the current sprites as it comes into view.
void ResourcePane::RefreshObjectImages() { SetPageIconSize(kObjectPage, PageIconSize(kObjectPage)); }

void ResourcePane::Reload() {
  for (int p = 0; p < kListKindCount; ++p) {
    GUI_EX::ListView& list = List(p);
    list.Clear();
    // The rows show the project's names (textOf) and get their images in
    // view: nothing here costs more per row than the row itself.
    list.SetCount(project_.Count(KindOf(p)));
    SetPageZoom(p, project_.Zoom(KindOf(p)));
  }
  // The Other rows stay; their images follow the default size.
  List(kOtherPage).SetCursor(-1);
  SetPageZoom(kOtherPage, kDefaultZoom);
  ClearModify();
  OnAction(kSelection);
}

void ResourcePane::SetPageZoom(int page, int value) {
  if (page < 0 || page >= kKindCount) return;
  value = std::clamp(value, kZoomMin, kZoomMax);
  // The Other page's zoom is never stored in the project, so Reload always resets it to
  // kDefaultZoom.
  if (IsListPage(page)) project_.SetZoom(KindOf(page), value);
  zoom[std::size_t(page)].SetData(value);
  SetPageIconSize(page, IconSizeOfZoom(value));
}

int ResourcePane::PageIconSize(int page) const { return List(page).iconsize; }

void ResourcePane::SetPageIconSize(int page, int size) {
  if (page < 0 || page >= kKindCount) return;
  GUI_EX::ListView& list = List(page);
  list.iconsize = size;
  DropRowImages(page);
  list.Layout();
  list.Refresh();
}

void ResourcePane::RefreshItemImage(int page, int size, int row) {
  if (page < 0 || page >= kKindCount) return;
  GUI_EX::ListView& list = List(page);
  if (row < 0 || row >= list.GetCount()) return;
  const RowSpan& held = held_[std::size_t(page)];
  // A row outside the held span is given a null image, which keeps held_ true; ShowRows makes its
  // image when it comes into view.
  const bool near = row >= held.first && row <= held.last;
  list.SetImage(row, near ? ORV::RowImage(project_, page, row, size) : QImage());
  list.Refresh();
}

QImage ResourcePane::GetItemImage(int page, int row) const {
  if (page < 0 || page >= kKindCount) return {};
  const QImage held = List(page).GetImage(row);
  // A missing image is made at the page's size and not stored, so held_ stays valid.
  return held.isNull() ? ORV::RowImage(project_, page, row, PageIconSize(page)) : held;
}

void ResourcePane::ShowRows(int page, int first, int last) {
  GUI_EX::ListView& list = List(page);
  const int n = list.GetCount();
  // Clipping to the list: a view of rows 95..110 on 100 rows becomes 95..99, and an empty list
  // returns here.
  first = std::max(first, 0);
  last = std::min(last, n - 1);
  if (first > last) return;
  // The rows in view are made before they are drawn, so none ever shows
  // blank: rows made ahead would only make a jump of the scroll bar, a zoom
  // or an open wait for them too. Rows within a screenful of the view keep
  // theirs, so that scrolling back and forth makes nothing again; farther
  // ones drop theirs.
  const int screen = last - first + 1;
  const RowSpan fill{first, last};
  const RowSpan keep{std::max(0, first - screen), std::min(n - 1, last + screen)};
  RowSpan& held = held_[std::size_t(page)];
  // Only the old held span is walked, since held_ guarantees that no row outside it holds an
  // image.
  for (int row = std::max(held.first, 0); row <= std::min(held.last, n - 1); ++row)
    if ((row < keep.first || row > keep.last) && !list.GetImage(row).isNull()) list.SetImage(row, QImage());
  const RowSpan kept{std::max(held.first, keep.first), std::min(held.last, keep.last)};
  // Held 0..29 with a new view of 40..49 gives keep 30..59 and an empty kept span, so held becomes
  // 40..49 after rows 0..29 were cleared.
  held = kept.first <= kept.last ? RowSpan{std::min(kept.first, fill.first), std::max(kept.last, fill.last)}
                                 : fill;

  std::vector<int> missing;
  for (int row = fill.first; row <= fill.last; ++row)
    if (list.GetImage(row).isNull()) missing.push_back(row);
  if (missing.empty()) return;
  // Every missing image is made in one batch, so RowImages can share pictures between rows and
  // work ahead on them.
  const std::vector<QImage> images = ORV::RowImages(project_, page, missing, list.iconsize);
  for (std::size_t i = 0; i < missing.size(); ++i) list.SetImage(missing[i], images[i]);
}

void ResourcePane::DropRowImages(int page) {
  GUI_EX::ListView& list = List(page);
  RowSpan& held = held_[std::size_t(page)];
  for (int row = std::max(held.first, 0); row <= std::min(held.last, list.GetCount() - 1); ++row)
    if (!list.GetImage(row).isNull()) list.SetImage(row, QImage());
  // An empty span ({0, -1}) marks that no row on the page holds an image.
  held = {};
}

void ResourcePane::RowsMoved(int page) {
  // A page whose rows hold no image still holds none: added rows come
  // without one.
  RowSpan& held = held_[std::size_t(page)];
  // Indices have shifted, so any row may hold an image; the span is widened to every row, or
  // becomes empty when the list is.
  if (held.first <= held.last) held = {0, List(page).GetCount() - 1};
}

void ResourcePane::ClearModify() {
  Ctrl::ClearModify();
  // The lists' own modified flags are cleared as well, and this drops the modified underline from
  // their rows.
  for (GUI_EX::ListView& list : lists_) list.ClearModify();
}

// --- Menu and keys ---

void ResourcePane::BuildContextMenu(GUI_EX::BarEx& bar, int page) {
  const GUI_EX::ListView& list = List(page);
  // Open, Duplicate and Delete are enabled only with a cursor row; Create is always enabled on
  // list pages.
  const bool cursor = list.cursor >= 0;
  bar.Add(cursor, "Open", [this] { OnAction(kOpenCursor); });
  if (page == kOtherPage) return;
  const auto& kind = ResourceKindTable[std::size_t(page)];
  bar.Add(true, "Create " + QString::fromUtf8(kind.displayName.data(), qsizetype(kind.displayName.size())),
          KindSmallIcon(page), [this] { OnAction(kNewItem); });
  bar.Separator();
  bar.Add(cursor, "Duplicate", [this] { Duplicate(); });
  bar.Add(cursor, "Delete", [this] { WhenDelete(); });
  bar.Add(cursor && AllowsRename(page), "Rename", [this] { OnAction(kRename); });
  bar.Add(list.GetCount() > 0, "Delete all", [this] { DeleteAll(); });
}

bool ResourcePane::Key(Upp::dword key, int) {
  // The Other page handles neither key, so they fall through to other handlers.
  if (!IsListPage(page_)) return false;
  if (key == Upp::K_DELETE) {
    // Delete only asks the main window when there is a cursor row, but the key is consumed either
    // way.
    if (GetCursor() >= 0) WhenDelete();
    Refresh();
    return true;
  }
  if (key == Upp::K_CTRL_('D')) {
    Duplicate();
    return true;
  }
  return false;
}

}  // namespace ORV
