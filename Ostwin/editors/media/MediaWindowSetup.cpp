/*
 * Shared construction steps for the item windows: size and ribbon with its tabs, the title with
 * its close question, and an Actions group holding two big buttons. Each function only sets up the
 * widgets passed in.
 */
#include "MediaWindowSetup.h"

#include "EditorImg.h"

namespace ORV {

void SetUpMediaWindow(GUI_EX::TopWindowEx& window, GUI_EX::Ribbon& ribbon,
                      std::initializer_list<QString> tabs) {
  window.SetRect(0, 0, 640, 480);
  window.setMinimumSize(320, 320);
  window.Sizeable(true);
  window.SetIcon(EditorImg::icon16x16());
  window.AddFrame(ribbon);
  // Tabs are appended in the order given.
  for (const QString& tab : tabs) ribbon.AddTab(tab);
}

void NameWindow(GUI_EX::TopWindowEx& window, const std::string& name) {
  const QString title = QString::fromStdString(name);
  window.SetTitle(title);
  window.SetCloseQuestion(title + QStringLiteral(" has been changed. Save Changes?"),
                          QStringLiteral("Confirm"));
}

void BuildSaveExit(GUI_EX::RibbonGroupBox& box, SaveButton save, ExitButton exit) {
  box.width = 104;
  box.SetTitle(QStringLiteral("Actions"));
  save.button.SetImage(save.icon);
  save.button.SetLabel(QStringLiteral("Save"));
  save.button.SetBig();
  save.button.SetRect(8, 4, 42, 66);
  save.button.Tip(save.tip);
  // The click events are moved out of the SaveButton and ExitButton arguments; only the button
  // references outlive the call.
  save.button.WhenClick = std::move(save.action);
  box.Add(save.button);
  box.AddSeparator(50);
  exit.button.SetImage(EditorImg::Cancel());
  exit.button.SetLabel(QStringLiteral("Exit"));
  exit.button.SetBig();
  exit.button.SetRect(54, 4, 42, 66);
  exit.button.WhenClick = std::move(exit.action);
  box.Add(exit.button);
}

}  // namespace ORV
