#pragma once
// What the settings window offers the pages it hosts (info text, plug-ins,
// and later the GUI designer and theme): its "Save and Exit", its close
// through the frame's close protocol, and its modified notice. The window
// implements it and outlives its pages; pages hold a plain pointer to it.
namespace ORV {

class SettingsHost {
 public:
  virtual ~SettingsHost() = default;
  virtual void SaveAndExit() = 0;
  virtual void CloseWindow() = 0;
  virtual void SetModify(bool modified) = 0;
};

}  // namespace ORV
