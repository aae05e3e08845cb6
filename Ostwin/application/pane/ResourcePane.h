#pragma once
// ORV::ResourcePane: the pane in the middle of the main window that shows the
// project: one icon list per kind (pages 0..9, only the current one shown), a
// zoom slider per page that sets the size of its row images, a context menu,
// the Delete and Ctrl+D keys and in-place renaming. Its commands turn list
// events into project operations and open items through the opener the main
// window gives.
//
// Ownership: the pane owns its lists and sliders (by value); it
// refers to the project model, which outlives it. The main window places the
// sliders (they stay the pane's members) and binds the When... callbacks.
//
// Invariants: row i of page p (0..8) shows record i of kind p, under the
// project's own name (the lists ask for the names of the rows they show and
// keep none); the Other page holds its ten fixed rows. Every list's cursor
// is -1 or a valid row. The rows change only through the pane's operations
// and Reload().
//
// Row images follow what is shown: only the current page's rows near the
// view hold one. Each paint of a list names the rows in view; those without
// an image get it then, before they are drawn (made at the page's icon
// size), and rows more than a screenful away drop theirs. So what the rows'
// shrunk pictures take stays within three screenfuls whatever the project
// holds, and every row shows its own picture as soon as it is in view.
#include <QImage>
#include <array>

#include "BarEx.h"
#include "Ctrl.h"
#include "Event.h"
#include "ItemOpener.h"
#include "KindIcons.h"
#include "ListView.h"
#include "model/ProjectModel.h"
#include "model/ResourceKind.h"
#include "SliderZoom.h"

namespace ORV {

// Row-image sizes in pixels, indexed by a zoom value 0..5.
inline constexpr std::array<int, 6> kIconSizeTable{32, 48, 64, 96, 128, 256};
// The size of a zoom value, clamped into 0..5.
int IconSizeOfZoom(int zoom);

class ResourcePane : public Upp::Ctrl {
 public:
  // Command codes of OnAction.
  enum Command : int {
    kNewItem = 0,      // new item on the current page, opened at once
    kRename = 1,       // rename the cursor row in place (WhenModify first)
    kOpenCursor = 5,   // open the cursor row (double click, Enter, "Open")
    kOpenPage = 100,   // + page: open that page's cursor row
    kRenamed = 200,    // + page: a rename on that page ended
    kSelection = 300,  // the cursor or selection changed
    kNewSprite = 302,  // a new sprite after the last one, opened at once
  };

  explicit ResourcePane(ProjectModel& project);
  ~ResourcePane() override;

  // One slider per page with the range 0..5 and the project's value; the
  // pane binds their WhenAction and WhenSlideEnd to SetPageZoom of their
  // page. The main window places them and shows the current page's one.
  std::array<GUI_EX::SliderZoom, kKindCount> zoom;

  // Notifications. WhenAction (the Ctrl's) fires at the end of every pane
  // command: the main window refreshes its buttons.
  // The cursor or selection of the current page changed.
  Upp::Event<> WhenSelectItem;
  // The pane changed the project (a rename, a stored item, a new or
  // duplicated row, a move, "Delete all"), or a rename began from the menu
  // or the ribbon: the window marks the project modified. A rename that
  // begins there marks it whether or not the name then changes.
  Upp::Event<> WhenModify;
  // The main window's Delete command, the same as its ribbon's: the context
  // menu's "Delete" and the Delete key run it (pages 0..8, with a cursor).
  // It is expected to call Delete() and mark the project modified.
  Upp::Event<> WhenDelete;
  // Opens row `row` of the kind in its editor (ItemOpener::Open); answers
  // whether something was stored. Double click, Enter and "Open" run it.
  Upp::Gate<ResourceKind, int> WhenOpen;

  // The hooks an ItemOpener of this pane's project gets: row images,
  // stored underline plus WhenModify, cursor moves, added sprite rows.
  ItemOpenerHooks OpenerHooks();

  // Pages.
  void SetPage(int page);  // ends any rename, shows only that page's list
  int GetPage() const { return page_; }
  // The current page's cursor row (-1 for none) and row count.
  int GetCursor() const;
  void SetCursor(int row);
  int GetCount() const;
  GUI_EX::ListView& List(int page);
  const GUI_EX::ListView& List(int page) const;

  // Commands; every OnAction ends by firing WhenAction.
  void OnAction(int code);
  // A new item of the page after its cursor row, made the cursor.
  void NewItem(int page);
  // The page's cursor row opens in its editor; its list gets the focus.
  void OpenItem(int page);
  // The sprite at index becomes the Sprite page's cursor and opens.
  void OpenSprite(int index);
  // The current page's cursor item copied right after it (pages 0..8).
  void Duplicate();
  // Removes the current page's selected rows and their records (pages
  // 0..8), then WhenAction.
  void Delete();
  // Asks "Are you sure you want to delete all the <kind>s?"; on Yes
  // empties the current page's kind (pages 0..8), then WhenAction. True
  // when it did.
  bool DeleteAll();
  // Swaps rows i and j of the current page (clamped), cursor follows j.
  void MoveItem(int i, int j);
  // WhenModify, then renames the cursor row in place where the page allows
  // it; the rename reports a change again when it ends with another name.
  void StartRename();

  // Rows. Reload rebuilds every page from the project (after new or open),
  // the sliders and icon sizes from its zoom values.
  void Reload();
  // The page's zoom value 0..5: slider, project value and row images.
  void SetPageZoom(int page, int value);
  int PageIconSize(int page) const;
  // Stores the size; the page's rows drop their images and get them again,
  // at that size, as they come into view.
  void SetPageIconSize(int page, int size);
  // Rebuilds one row image, now when the row is near the view, else when
  // it comes into view (nothing for a row outside the page).
  void RefreshItemImage(int page, int size, int row);
  // The image the row shows: the one its list holds, or, for a row that
  // holds none (far from the view, on a page not shown), the one it would
  // show, made for the call and not kept.
  QImage GetItemImage(int page, int row) const;

  // Whether the page lets its rows be renamed (not Particle, not Other).
  static bool AllowsRename(int page);

  // Drops the modified underline of every row on all pages (after a save).
  void ClearModify() override;
  bool Key(Upp::dword key, int count) override;

 private:
  void BuildContextMenu(GUI_EX::BarEx& bar, int page);
  void RemoveRecords(int page, std::vector<int> rows);
  void Renamed(int page);
  // Shows project row `row` of the page as a new list row at that place,
  // made the cursor.
  void InsertRow(int page, int row);
  // After sprites went: the objects lost their pictures.
  void RefreshObjectImages();
  // A paint of the page's list shows rows first..last: they get their
  // images, rows far away drop theirs.
  void ShowRows(int page, int first, int last);
  // Every row of the page drops its image.
  void DropRowImages(int page);
  // Rows were added, removed or moved: any row of a page whose rows held
  // images may hold one, until the next paint drops those far from the
  // view.
  void RowsMoved(int page);

  // Rows first..last (none when last < first): outside them no row of
  // the page holds an image.
  struct RowSpan {
    int first = 0, last = -1;
  };

  ProjectModel& project_;
  std::array<GUI_EX::ListView, kKindCount> lists_;
  std::array<RowSpan, kKindCount> held_{};
  int page_ = 0;
};

}  // namespace ORV
