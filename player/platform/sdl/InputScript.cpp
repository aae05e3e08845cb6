/*
 * Parses recorded input text into a list of frame-numbered SDL events and later pushes each
 * frame's events into SDL's queue. Parse reads lines in file order and keeps one Pointer across
 * them, so a button or wheel line takes the position of the last motion line above it in the file,
 * not the latest frame's. Entries stay in file order, and frames need not be sorted or distinct.
 * PushEventsOf scans the whole list on each call.
 */
#include "InputScript.h"

#include "KeyMap.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace {

// Names are case-sensitive; any other word makes the line malformed.
std::optional<Uint8> ButtonByName(const std::string& name) {
  if (name == "left") return SDL_BUTTON_LEFT;
  if (name == "right") return SDL_BUTTON_RIGHT;
  if (name == "middle") return SDL_BUTTON_MIDDLE;
  return std::nullopt;
}

// Where the recorded mouse is: button and wheel events happen there.
struct Pointer {
  int x = 0, y = 0;
};

// Builds the event of one line after its frame number; nullopt when malformed.
std::optional<SDL_Event> ParseEvent(std::istringstream& words, Pointer& pointer) {
  SDL_Event e{};
  std::string verb;
  words >> verb;
  if (verb == "motion") {
    e.type = SDL_MOUSEMOTION;
    if (!(words >> e.motion.x >> e.motion.y)) return std::nullopt;
    pointer = {e.motion.x, e.motion.y};
  } else if (verb == "down" || verb == "up") {
    std::string name;
    words >> name;
    const auto button = ButtonByName(name);
    if (!button) return std::nullopt;
    e.type = verb == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = *button;
    e.button.state = verb == "down" ? SDL_PRESSED : SDL_RELEASED;
    int clicks = 1;
    // The count is optional. A failed read stores 0 in clicks, so it is set back to 1; an explicit
    // 0 or anything above 255 is rejected because the field holds one byte.
    if (!(words >> clicks)) clicks = 1;
    if (clicks < 1 || clicks > 255) return std::nullopt;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = pointer.x;
    e.button.y = pointer.y;
  } else if (verb == "wheel") {
    e.type = SDL_MOUSEWHEEL;
    if (!(words >> e.wheel.y)) return std::nullopt;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = pointer.x;
    e.wheel.mouseY = pointer.y;
  } else if (verb == "key") {
    std::string code, direction;
    words >> code >> direction;
    int key = 0;
    try {
      // Base 0 takes decimal, 0x-prefixed hex or 0-prefixed octal. An empty or non-numeric code
      // throws and makes the line malformed.
      key = std::stoi(code, nullptr, 0);
    } catch (...) {
      return std::nullopt;
    }
    // Only codes that some scancode maps to can be replayed. The first such scancode is used, so
    // 0x10 replays as left Shift.
    const SDL_Scancode scancode = ScancodeFromVirtualKey(key);
    if (scancode == SDL_SCANCODE_UNKNOWN || (direction != "down" && direction != "up")) return std::nullopt;
    e.type = direction == "down" ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = direction == "down" ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    // A keypad digit or point is recorded by the code it gives, so Num Lock
    // is on for it.
    if (KeypadKeyWithoutNumLock(key) != key) e.key.keysym.mod |= KMOD_NUM;
    // Flags may come in any order and may repeat; each one adds to the modifiers already set.
    for (std::string flag; words >> flag;) {
      if (flag == "alt")
        e.key.keysym.mod |= KMOD_LALT;
      else if (flag == "shift")
        e.key.keysym.mod |= KMOD_LSHIFT;
      else if (flag == "ctrl")
        e.key.keysym.mod |= KMOD_LCTRL;
      else if (flag == "repeat")
        e.key.repeat = 1;
      else
        return std::nullopt;
    }
  } else if (verb == "close") {
    e.type = SDL_QUIT;
  } else {
    return std::nullopt;
  }
  std::string rest;
  if (words >> rest) return std::nullopt;
  return e;
}

}  // namespace

bool InputScript::Parse(const std::string& text, std::string& error) {
  entries_.clear();
  std::istringstream lines(text);
  int number = 0;
  Pointer pointer;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const size_t start = line.find_first_not_of(" \t\r");
    // Blank lines, including one holding only a carriage return, and comment lines still count
    // toward the line number given in errors.
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream words(line);
    int frame = 0;
    std::optional<SDL_Event> event;
    // A missing, non-numeric, zero or negative frame number fails the whole parse, just as a bad
    // event does.
    if (words >> frame && frame >= 1) event = ParseEvent(words, pointer);
    if (!event) {
      entries_.clear();
      error = "line " + std::to_string(number) + ": " + line;
      return false;
    }
    entries_.push_back({frame, *event});
  }
  return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

void InputScript::PushEventsOf(int frame) const {
  for (const Entry& entry : entries_) {
    if (entry.frame != frame) continue;
    SDL_Event event = entry.event;
    // SDL_PushEvent takes a non-const pointer, so each stored event is copied out first.
    SDL_PushEvent(&event);
  }
}
