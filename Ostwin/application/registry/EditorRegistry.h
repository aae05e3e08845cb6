#pragma once
// Every item editor window the shell can open, registered into the factory
// in one place at start-up. The services outlive the factory's windows;
// main owns them.
#include "ColorChooser.h"
#include "EditorFactory.h"
#include "HostedPage.h"
#include "resources/DefaultBin.h"
#include "seams/FileChooser.h"
#include "seams/MessageSink.h"
#include "ImagePainting.h"
#include "seams/Questions.h"
#include "resources/ScriptApi.h"

namespace ORV {

class TextFileChooser;

struct EditorWindowServices {
  FileChooser& files;
  Questions& questions;
  MessageSink& messages;
  // The GUI theme page replaces skin pictures in place.
  DefaultImages& images;
  const ScriptApiCatalogue& catalogue;
  // The image painter nested over a window (sprite frames, GUI skins).
  ImagePainting* painting = nullptr;
  // The colour chooser (the map editor's background colour); none keeps
  // the colour as a cancel would.
  ColorChooser* colors = nullptr;
  // The pages the settings window shows for the GUI Creator and GUI Theme
  // entries; null makers leave those entries without a page.
  HostedPageMaker guiDesigner = {}, guiTheme = {};
  // The script editor's text file import and export (null: both disabled).
  TextFileChooser* textFiles = nullptr;
};

void RegisterEditorWindows(EditorFactory& factory, EditorWindowServices& services);

}  // namespace ORV
