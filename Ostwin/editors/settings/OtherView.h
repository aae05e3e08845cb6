#pragma once
// ORV::OtherView: the settings window, the modal editor of one of the ten
// entries of the Other kind. The entry's index (its kind) decides the page
// that fills the window: the table pages (Colors, Static, Game Setting,
// Version, Statistics, Language), the info text page (Game Info), the GUI
// screen designer and the GUI theme page (made by the makers the shell
// hands in) and the plug-in declarations page. The pages call back into the
// window for "Save and Exit", for its close and for the modified notice.
//
// Result protocol: "Save and Exit" or Yes to the close question ends the run
// with 1, after which the shell asks StoreAsset (through its OtherWindow);
// every other way out drops the entry; the rows of a Static page are stored
// as they stand, a row without a name too. Loading never marks the window
// modified; afterwards every change sets the modified flag and shows "*"
// after the title.
//
// Ownership: owned by its OtherWindow for one opening. It owns every page
// (members, and the hosted page through its unique_ptr); only the kind's
// page is in its child list.
#include <memory>
#include <string>
#include <string_view>

#include "HostedPage.h"
#include "InfoView.h"
#include "PlugInView.h"
#include "SettingsHost.h"
#include "TablePage.h"
#include "TopWindowEx.h"

namespace ORV {

class OtherView : public GUI_EX::TopWindowEx, public SettingsHost {
 public:
  // Null makers leave their entries without a page.
  OtherView(HostedPageMaker guiDesigner = {}, HostedPageMaker guiTheme = {});
  ~OtherView() override;

  // Title and close question.
  void SetItemName(const std::string& name);
  // Builds the page of the kind (0..9) and loads the entry. Once per window.
  void SetKind(int kind, std::string_view entry);
  // The GUI designer shows that manager row; other kinds ignore it.
  void SelectGUIManager(int row);
  // The entry as the current kind stores it.
  std::string StoreAsset() const;
  // The table pages' commands.
  void GridAction(int command);

  // What the pages call.
  void SaveAndExit() override;
  void CloseWindow() override;
  void SetModify(bool modified) override;

  // The modal run, centred over the active window.
  int Execute();

  // A running cell edit is committed before the close protocol decides.
  void Close() override;

  int Kind() const { return kind_; }
  TablePage& Tables() { return table_; }
  InfoView& Info() { return info_; }
  PlugInView& PlugIns() { return plugIns_; }
  HostedPage* Hosted() { return hosted_.get(); }

 private:
  HostedPageMaker guiDesigner_, guiTheme_;
  TablePage table_;
  InfoView info_;
  PlugInView plugIns_;
  std::unique_ptr<HostedPage> hosted_;
  int kind_ = -1;
  std::string name_;
  // A hosted entry without its page keeps what it held.
  std::string unhandled_;
  bool loaded_ = false;
};

}  // namespace ORV
