#pragma once
// The click scenario of orv_xvfb_editor_run: the editor as a person meets
// it on a real X server, driven by the server's own mouse and keys (XInput).
// Ctrl+F1 in the main window toggles the ribbon; then a click in each kind
// of code editor (the calculator console, an object's event text, a
// script's text) is followed by clicks on other controls of the same
// window and of the main window, each of which must reach its control.
// One line a step on stdout ("ok: ..." or "FAILED: ..."), screenshots into
// the picture folder (xvfb_ctrl_f1.png, xvfb_calculator.png,
// xvfb_object.png, xvfb_script.png).
//
// The long-name scenario: the project's one object has a name of mebibytes;
// a double-click on it in the resource pane opens its window, whose title
// the X server holds no more of than a line shows (a title of the whole
// name was once a request the server refused, which ended the editor);
// xvfb_long_name.png; then "Save" ends the window, the name kept whole.
#include <QString>

#include "Editor.h"

namespace ORV::testing {

// Runs the scenario over the open editor, starting a while after the call
// from the editor's own event loop (and from the modal loops its windows
// run); closes the editor at the end. The number of failed steps is kept in
// `failures`.
void StartClickScenario(Editor& editor, const QString& pictures, int& failures);
// The same for the long-name scenario over the editor of `project`.
void StartLongNameScenario(Editor& editor, const ProjectModel& project, const QString& pictures,
                           int& failures);

}  // namespace ORV::testing
