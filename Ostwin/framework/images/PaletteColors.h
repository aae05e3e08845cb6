#pragma once
// The palette of the map editor's 27 colour buttons and of the editor's own
// icons: the Tango colours (public domain) with their names, in the order
// Butter 1..3, Chameleon 1..3, Orange 1..3, Sky Blue 1..3, Plum 1..3,
// Chocolate 1..3, Scarlet Red 1..3, Aluminium 1..6. Static data.
#include <QColor>
#include <QRgb>

#include <array>

namespace ORV {

enum class Tango : int {
  Butter1,
  Butter2,
  Butter3,
  Chameleon1,
  Chameleon2,
  Chameleon3,
  Orange1,
  Orange2,
  Orange3,
  SkyBlue1,
  SkyBlue2,
  SkyBlue3,
  Plum1,
  Plum2,
  Plum3,
  Chocolate1,
  Chocolate2,
  Chocolate3,
  ScarletRed1,
  ScarletRed2,
  ScarletRed3,
  Aluminium1,
  Aluminium2,
  Aluminium3,
  Aluminium4,
  Aluminium5,
  Aluminium6,
};

struct PaletteColor {
  const char* name;  // "Butter 1": the family, a space and the shade
  QRgb rgb;
};

inline constexpr std::array<PaletteColor, 27> kPaletteColors = {{
    {"Butter 1", 0xFFFCE94F},      {"Butter 2", 0xFFEDD400},      {"Butter 3", 0xFFC4A000},
    {"Chameleon 1", 0xFF8AE234},   {"Chameleon 2", 0xFF73D216},   {"Chameleon 3", 0xFF4E9A06},
    {"Orange 1", 0xFFFCAF3E},      {"Orange 2", 0xFFF57900},      {"Orange 3", 0xFFCE5C00},
    {"Sky Blue 1", 0xFF729FCF},    {"Sky Blue 2", 0xFF3465A4},    {"Sky Blue 3", 0xFF204A87},
    {"Plum 1", 0xFFAD7FA8},        {"Plum 2", 0xFF75507B},        {"Plum 3", 0xFF5C3566},
    {"Chocolate 1", 0xFFE9B96E},   {"Chocolate 2", 0xFFC17D11},   {"Chocolate 3", 0xFF8F5902},
    {"Scarlet Red 1", 0xFFEF2929}, {"Scarlet Red 2", 0xFFCC0000}, {"Scarlet Red 3", 0xFFA40000},
    {"Aluminium 1", 0xFFEEEEEC},   {"Aluminium 2", 0xFFD3D7CF},   {"Aluminium 3", 0xFFBABDB6},
    {"Aluminium 4", 0xFF888A85},   {"Aluminium 5", 0xFF555753},   {"Aluminium 6", 0xFF2E3436},
}};

inline QColor TangoColor(Tango c) { return QColor::fromRgb(kPaletteColors[static_cast<std::size_t>(c)].rgb); }

}  // namespace ORV
