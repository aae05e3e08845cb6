/*
 * Keeps one list view per resource page and the index of the page on show; cursor, count and
 * cursor moves go to that page's list, while List and PageIconSize reach any page by its index.
 * Zoom levels turn into icon sizes through a six-entry table.
 */
#include "ResourcePane.h"

#include <algorithm>

namespace ORV {

// Zoom is clamped to 0..5, so -1 reads the first size and 9 the last.
int IconSizeOfZoom(int zoom) { return kIconSizeTable[static_cast<std::size_t>(std::clamp(zoom, 0, 5))]; }

QImage KindListIcon(int) { return {}; }
QImage KindSmallIcon(int) { return {}; }

ResourcePane::ResourcePane(ProjectModel& project) : project_(project) {}
ResourcePane::~ResourcePane() = default;
ItemOpenerHooks ResourcePane::OpenerHooks() { return {}; }
void ResourcePane::SetPage(int page) { page_ = page; }
// The current page is not range-checked here, unlike List and PageIconSize, whose at() throws
// std::out_of_range for a bad page.
int ResourcePane::GetCursor() const { return lists_[page_].cursor; }
void ResourcePane::SetCursor(int row) { lists_[page_].SetCursor(row); }
int ResourcePane::GetCount() const { return lists_[page_].GetCount(); }
GUI_EX::ListView& ResourcePane::List(int page) { return lists_.at(page); }
const GUI_EX::ListView& ResourcePane::List(int page) const { return lists_.at(page); }
void ResourcePane::OnAction(int) { Action(); }
void ResourcePane::NewItem(int) {}
void ResourcePane::OpenItem(int) {}
void ResourcePane::OpenSprite(int) {}
void ResourcePane::Duplicate() {}
void ResourcePane::Delete() {}
void ResourcePane::DeleteAll() {}
void ResourcePane::MoveItem(int, int) {}
void ResourcePane::StartRename() {}
void ResourcePane::Reload() {}
void ResourcePane::SetPageZoom(int, int) {}
int ResourcePane::PageIconSize(int page) const { return lists_.at(page).iconsize; }
void ResourcePane::SetPageIconSize(int, int) {}
void ResourcePane::RefreshItemImage(int, int, int) {}
QImage ResourcePane::GetItemImage(int, int) const { return {}; }
// Pages 3 and 9 refuse renaming; any other index, even one past the pages, allows it.
bool ResourcePane::AllowsRename(int page) { return page != 3 && page != 9; }
bool ResourcePane::Key(Upp::dword, int) { return false; }
void ResourcePane::Layout() {}
void ResourcePane::BuildContextMenu(GUI_EX::BarEx&, int) {}
void ResourcePane::RemoveRecords(int, std::vector<int>) {}
void ResourcePane::Renamed(int) {}
QImage ResourcePane::RowImage(int, int, int) const { return {}; }
void ResourcePane::AddRow(int, int) {}

}  // namespace ORV
