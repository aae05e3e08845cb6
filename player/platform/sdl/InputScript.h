#pragma once
#include <SDL_events.h>

#include <string>
#include <vector>

// Recorded input for tests (ORV_INPUT_SCRIPT): one event a line, pushed
// into SDL's queue before the frame it names, so it takes the same pump
// and translation path as real input. Lines:
//   <frame> motion <x> <y>
//   <frame> down|up left|right|middle [<clicks>]
//   <frame> wheel <steps>
//   <frame> key <virtual-key> down|up [alt] [shift] [ctrl] [repeat]
//   <frame> close
// Button and wheel events happen where the last motion line left the mouse;
// keypad digits and the keypad point are replayed with Num Lock on.
// Empty lines and lines starting with '#' are skipped.
class InputScript {
 public:
  struct Entry {
    int frame;
    SDL_Event event;
  };

  // Parses the text; a malformed line leaves the script empty and names
  // the line in `error`.
  bool Parse(const std::string& text, std::string& error);
  bool Load(const std::string& path, std::string& error);

  // Pushes every event of that frame, in file order.
  void PushEventsOf(int frame) const;

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};
