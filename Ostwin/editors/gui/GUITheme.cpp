/*
 * Lists the GUI skin pictures held in DefaultImages, each with a thumbnail, and lets the user
 * repaint one through ImagePainting. The constructor places four ribbon buttons whose clicks, like
 * the list's selection and double click, all go through Action. Edit writes an accepted picture
 * back into the shared image record, updates its row and tells the owner.
 */
#include "GUITheme.h"

#include "EditorImg.h"
#include "RibbonButtonPlace.h"

namespace ORV {

QImage GuiThemeThumbnail(const QImage& picture) {
  const int w = picture.width(), h = picture.height();
  // Pictures within kThumbLimit on both sides are shown as they are.
  if (w <= GUITheme::kThumbLimit && h <= GUITheme::kThumbLimit) return picture;
  const int fit = GUITheme::kThumbFit;
  // The longer side becomes kThumbFit and the other keeps the ratio, at least 1. A 400 x 100
  // picture gets width kThumbFit and height kThumbFit / 4.
  const int tw = w >= h ? fit : std::max(1, w * fit / h);
  const int th = w >= h ? std::max(1, h * fit / w) : fit;
  return picture.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// images and messages are held by reference and must outlive the page. painting may be null, which
// disables editing.
GUITheme::GUITheme(DefaultImages& images, ImagePainting* painting, MessageSink& messages, SettingsHost* owner)
    : images_(images), painting_(painting), messages_(messages), owner_(owner) {
  // In ButtonId order, all big.
  const std::array<GUI_EX::RibbonGroupBox*, kButtonCount> groups{&actions_, &actions_, &edit_, &default_};
  static constexpr std::array<RibbonButtonPlace, kButtonCount> kThemePlaces{{
      {8, 4, 42, 66, "Save", "Save and Exit", &EditorImg::SaveSprite, kSave},
      {54, 4, 42, 66, "Exit", "", &EditorImg::Cancel, kExit},
      {8, 4, 42, 66, "Edit", "", &EditorImg::Edit, kEdit},
      {8, 4, 42, 66, "Default", "", nullptr, kRefill},
  }};
  actions_.SetTitle(QStringLiteral("Actions"));
  actions_.width = 104;
  edit_.SetTitle(QStringLiteral("Edit"));
  edit_.width = 58;
  default_.SetTitle(QStringLiteral("Default"));
  default_.width = 58;
  for (std::size_t i = 0; i < kThemePlaces.size(); ++i)
    PlaceRibbonButton(*groups[i], buttons_[i], kThemePlaces[i], [this](int c) { Action(c); });
  ribbon_.AddTab(QStringLiteral("Home"));
  for (auto* g : {&actions_, &edit_, &default_}) ribbon_.Add(0, *g);
  ribbon_.SetTab(0);
  AddFrame(ribbon_);
  list_.renameable = false;
  list_.multiselect = false;
  list_.WhenSel = [this] { Action(kSelectionChanged); };
  list_.WhenLeftDouble = [this] { Action(kEdit); };
  Add(list_.SizePos());
  // Refill fills the list and sets the Edit button's state for the empty selection.
  Action(kRefill);
}

void GUITheme::Action(int id) {
  switch (id) {
    case kSave:
      if (owner_ != nullptr) owner_->SaveAndExit();
      return;
    case kExit:
      if (owner_ != nullptr) owner_->CloseWindow();
      return;
    case kEdit:
      Edit(list_.cursor);
      return;
    case kSelectionChanged:
      // Edit needs a chosen row and a painter to open it with.
      Button(kEditButton).Enable(list_.cursor >= 0 && painting_ != nullptr);
      return;
    case kRefill:
      // Refill rebuilds every row from images_.guiImages and disables Default until the next
      // successful edit.
      Button(kDefaultButton).Disable();
      list_.Clear();
      for (const ImageRecord& r : images_.guiImages)
        list_.Add(QString::fromStdString(r.name), GuiThemeThumbnail(r.picture));
      Action(kSelectionChanged);
      return;
    default:
      return;
  }
}

void GUITheme::Edit(int i) {
  // A missing painter or a row outside the image list does nothing.
  if (painting_ == nullptr || i < 0 || i >= int(images_.guiImages.size())) return;
  ImageRecord& skin = images_.guiImages[std::size_t(i)];
  std::optional<QImage> edited = painting_->Paint(skin.name, skin.picture, false);
  if (!edited) return;
  // A picture of a different size is refused and the old one stays in place.
  if (edited->size() != skin.picture.size()) {
    messages_.Show(
        QStringLiteral("The picture \"%1\" must keep its size of %2 x %3 pixels: the player cuts it "
                       "into fixed parts. The old picture is kept.")
            .arg(QString::fromStdString(skin.name))
            .arg(skin.picture.width())
            .arg(skin.picture.height())
            .toStdString());
    return;
  }
  skin.picture = *edited;
  list_.Set(i, QString::fromStdString(skin.name), GuiThemeThumbnail(skin.picture));
  if (owner_ != nullptr) owner_->SetModify(true);
  Button(kDefaultButton).Enable();
}

HostedPageMaker GuiThemePageMaker(DefaultImages& images, ImagePainting* painting, MessageSink& messages) {
  return [&images, painting, &messages](SettingsHost& owner) {
    return std::make_unique<GUITheme>(images, painting, messages, &owner);
  };
}

}  // namespace ORV
