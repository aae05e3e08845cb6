#pragma once
// ORV::GUITheme: the settings window's page for the "GUI Theme" entry. It
// lists the editor's GUI skin images as thumbnails and edits one of them in
// the image painter, replacing the picture in the editor's list in place
// (the change lasts for the editor's run, saved or not; the entry itself
// stores nothing). A skin keeps its size: the player cuts it into fixed
// cells, so an edited picture of another size is refused with a message.
//
// Owns its controls (members in its child list). The skin list, the painter
// and the message sink belong to main and outlive the page; the painter may
// be null (then "Edit" stays disabled); the owner may be null.
#include <array>

#include "HostedPage.h"
#include "ImagePainting.h"
#include "ListView.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "resources/DefaultBin.h"
#include "seams/MessageSink.h"

namespace ORV {

class GUITheme : public Upp::Ctrl, public HostedPage {
 public:
  enum Command { kSave = 0, kExit = 1, kEdit = 2, kSelectionChanged = 3, kRefill = 4 };
  enum ButtonId { kSaveButton, kExitButton, kEditButton, kDefaultButton, kButtonCount };
  static constexpr int kThumbLimit = 96;
  static constexpr int kThumbFit = 93;

  GUITheme(DefaultImages& images, ImagePainting* painting, MessageSink& messages,
           SettingsHost* owner = nullptr);

  // HostedPage: the entry holds nothing.
  Upp::Ctrl& Control() override { return *this; }
  void Load(const std::string&) override {}
  std::string Store() override { return {}; }

  void Action(int id);

  GUI_EX::ListView& List() { return list_; }
  GUI_EX::RibbonButton& Button(ButtonId id) { return buttons_[std::size_t(id)]; }

 private:
  void Edit(int i);

  DefaultImages& images_;
  ImagePainting* painting_;
  MessageSink& messages_;
  SettingsHost* owner_;
  GUI_EX::Ribbon ribbon_;
  GUI_EX::RibbonGroupBox actions_, edit_, default_;
  std::array<GUI_EX::RibbonButton, kButtonCount> buttons_;
  GUI_EX::ListView list_;
};

// The list's picture of a skin: itself when no side passes 96 pixels, else
// the largest size of its aspect that fits 93 x 93.
QImage GuiThemeThumbnail(const QImage& picture);

// The settings window's maker for the "GUI Theme" entry.
HostedPageMaker GuiThemePageMaker(DefaultImages& images, ImagePainting* painting, MessageSink& messages);

}  // namespace ORV
