// The main window's ribbon: the application menu with its recent list, the
// four tabs with their groups and buttons, and the search field on the tab
// strip. Every control reports to OnAction with its command number.
#include <QFontMetrics>

#include "BorderFrame.h"
#include "Editor.h"
#include "EditorImg.h"
#include "Font.h"
#include "KindIcons.h"

namespace ORV {

void Editor::BuildMenu() {
  GUI_EX::RibbonMenu& menu = ribbon.menu;
  ribbon.InitMenuButton();
  ribbon.WhenExit = [this] { OnAction(kExit); };
  ribbon.WhenOptions = [this] { OnAction(kOptions); };
  // The row order must match MenuRow: kMenuPick sends rows 0 to 3 as kNew + row (New 17 to Save as
  // 20), Recent as kRecentRow, and Publish, row 5, only closes the menu.
  menu.list.Add(QStringLiteral("New"), EditorImg::New());
  menu.list.Add(QStringLiteral("Open"), EditorImg::Open());
  menu.list.Add(QStringLiteral("Save"), EditorImg::Save());
  menu.list.Add(QStringLiteral("Save as..."), EditorImg::SaveAs());
  menu.list.Add(QStringLiteral("Recent..."));
  menu.list.Add(QStringLiteral("Publish"));
  menu.list.WhenPick = [this] { OnAction(kMenuPick); };
  menu.cursorAtOpening = kMenuRecent;
  menu.ShowOptions().ShowExit();
  // Draws "No Item" centred in grey; the recent list covers it once RebuildRecentList puts the
  // list in the pane, which it does only when there are rows.
  menu.pane.display = [](Upp::Draw& w, const QRect& r, const QImage&) {
    const QString text = QStringLiteral("No Item");
    const QFontMetrics m(Upp::StdFont());
    // Centring: in a 200 px wide rectangle, a 60 px text starts at r.x() + 70.
    w.DrawText(r.x() + (r.width() - m.horizontalAdvance(text)) / 2, r.y() + (r.height() - m.height()) / 2,
               text, Upp::StdFont(), QColor(80, 80, 80));
  };
  recentList.WhenPick = [this] { OnAction(kOpenRecent); };
  // Here the list shows only what the session holds already; LoadConfig rebuilds it after adding
  // the stored paths.
  RebuildRecentList();
}

void Editor::BuildRibbon() {
  for (const char* tab : {"Home", "Create", "Tools", "Help"}) ribbon.AddTab(QString::fromLatin1(tab));

  search.hint = QStringLiteral("Search...");
  search.AddFrame(GUI_EX::Border2Frame());
  search.WhenEnter = [this] { OnAction(kSearch); };
  // The field spans 172 to 72 px from the right edge, and the button below spans 72 to 22, so the
  // two meet with no gap.
  ribbon.tabBar.Upp::Ctrl::Add(search.RightPos(72, 100).VSizePos(2, 2));
  searchButton.SetLabel(QStringLiteral("Search"));
  // The tab strip is dark: a flat ribbon button's black text would sit on it
  // like a disabled one, so this one wears the framed face of a plain button.
  searchButton.look = GUI_EX::ButtonEx::Look::Normal;
  searchButton.SetHAlign(GUI_EX::LabelEx::CENTER);
  searchButton.WhenClick = [this] { OnAction(kSearch); };
  ribbon.tabBar.Upp::Ctrl::Add(searchButton.RightPos(22, 50).VSizePos(2, 2));

  struct Spec {
    GUI_EX::RibbonButton& button;
    QString label;
    QImage image;
    const char* tip;
    int command;
  };
  // Rectangles are in group coordinates: big buttons are 42 by 66 and fill the group's height,
  // while small ones are 22 high, stacked at y 4, 26 and 48.
  auto place = [this](GUI_EX::RibbonGroupBox& group, const Spec& s, QRect r, bool big) {
    s.button.SetImage(s.image);
    s.button.SetLabel(s.label);
    if (big) s.button.SetBig();
    if (s.tip) s.button.Tip(QString::fromLatin1(s.tip));
    s.button.SetRect(r.x(), r.y(), r.width(), r.height());
    // The Spec is a temporary, so the command is copied into the click handler; capturing s would
    // dangle once place returns.
    const int command = s.command;
    s.button.WhenClick = [this, command] { OnAction(command); };
    group.Add(s.button);
  };
  auto group = [](GUI_EX::RibbonGroupBox& box, const char* title, int width) {
    box.width = width;
    box.SetTitle(QString::fromLatin1(title));
  };

  // The width covers the big button at x 8, the small column from 50 to 150, and an 8 px margin.
  group(buildGroup, "Build", 158);
  place(buildGroup, {runButton, "Run", EditorImg::Run(), "Run(F7)\nStart the game", kRun}, {8, 4, 42, 66},
        true);
  place(buildGroup,
        {debugButton, "Debug", EditorImg::Debug(), "Debug(F9)\nRun the current game in debug mode", kDebug},
        {50, 4, 100, 22}, false);
  place(buildGroup, {buildButton, "Build", EditorImg::Build(), "Export to the executive", kBuild},
        {50, 26, 100, 22}, false);

  // Two small columns, 50 to 150 and 154 to 254, plus the margin; the separator at 150 sits in the
  // gap between them.
  group(editGroup, "Edit", 262);
  // This image and tip are only the first ones; PageChange replaces them for each page that
  // AddButtonLookFor has a look for.
  place(editGroup, {addButton, "Add", EditorImg::m_imageplus(), "Add new image", kAdd}, {4, 4, 42, 66}, true);
  place(editGroup, {editButton, "Edit", EditorImg::Edit(), "Edit selected item", kEdit}, {50, 4, 100, 22},
        false);
  place(editGroup, {renameButton, "Rename", EditorImg::Replace(), "Rename selected item", kRename},
        {50, 26, 100, 22}, false);
  place(editGroup,
        {duplicateButton, "Duplicate", EditorImg::Duplicate(), "Duplicate selected item", kDuplicate},
        {50, 48, 100, 22}, false);
  place(editGroup, {deleteButton, "Delete", EditorImg::Delete(), "Delete selected item", kDelete},
        {154, 4, 100, 22}, false);
  place(editGroup, {clearButton, "Clear", EditorImg::Clear(), "Delete all selected items", kClear},
        {154, 26, 100, 22}, false);
  editGroup.AddSeparator(150);

  group(moveGroup, "Move", 100);
  place(moveGroup, {leftButton, "Left", EditorImg::moveleft(), nullptr, kLeft}, {8, 4, 42, 66}, true);
  place(moveGroup, {rightButton, "Right", EditorImg::moveright(), nullptr, kRight}, {50, 4, 42, 66}, true);

  // Tab indices follow the AddTab order: 0 is Home, 1 Create, 2 Tools; Help, 3, gets no group.
  ribbon.Add(0, buildGroup);
  ribbon.Add(0, editGroup);
  ribbon.Add(0, moveGroup);

  // The buttons sit 50 px apart from x 8, so page 2 starts at 108 and the last one ends 8 px
  // before the width; their kCreate + page numbers reach Create through OnAction's default case.
  group(addGroup, "Add", 8 + kListKindCount * 50 + 8);
  for (int page = 0; page < kListKindCount; ++page)
    place(addGroup,
          {createButtons[size_t(page)], KindName(page), KindSmallIcon(page), nullptr, kCreate + page},
          {8 + 50 * page, 4, 50, 66}, true);
  ribbon.Add(1, addGroup);

  group(showGroup, "Show", 116);
  calcToggle.SetLabel(QStringLiteral("Calculator"));
  calcToggle.Tip(QStringLiteral("Show Calculator"));
  calcToggle.SetRect(8, 4, 100, 22);
  // The kCalculator handler reads calcToggle.pushed, so the toggle's state after the click decides
  // whether the console is shown or hidden.
  calcToggle.WhenClick = [this] { OnAction(kCalculator); };
  showGroup.Add(calcToggle);
  ribbon.Add(2, showGroup);
}

}  // namespace ORV
