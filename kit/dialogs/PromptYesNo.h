#pragma once
// GUI_EX::PromptYesNo: asks a yes/no question in the kit's prompt with the
// question icon, after the system's question sound. Returns 6 for Yes, 7
// for No and 2 when the box was closed without an answer; callers treat 6 as
// Yes and everything else as No.
//
// The sound is QApplication::beep() unless a test or an owner installs its
// own (SetPromptSound, returning the previous one; empty restores the beep).
#include <QString>
#include <functional>

namespace GUI_EX {

int PromptYesNo(const QString& text, const QString& title);

using PromptSoundFn = std::function<void()>;
PromptSoundFn SetPromptSound(PromptSoundFn sound);

}  // namespace GUI_EX
