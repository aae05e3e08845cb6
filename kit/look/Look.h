#pragma once
// The kit's palette and shared metrics: the few fixed colours and sizes that
// every kit control draws and lays itself out with. Colours are QRgb values;
// where they are stored in project data they keep the stored layout (red
// in the low byte), converted at the edge, never here.
#include <QRgb>

namespace GUI_EX::Look {

// Palette.
constexpr QRgb WindowBack = qRgb(43, 42, 42);          // client area of every kit top window
constexpr QRgb CaptionInk = qRgb(226, 225, 226);       // caption title text
constexpr QRgb QuestionBoxBack = qRgb(131, 131, 131);  // question box background
constexpr QRgb HeaderBack = qRgb(31, 31, 31);          // header strip, under its image
constexpr QRgb FocusDotLight = qRgb(160, 145, 216);    // dotted focus rectangle, even pixels
constexpr QRgb FocusDotDark = qRgb(26, 41, 98);        // dotted focus rectangle, odd pixels
constexpr QRgb ListViewBack = qRgb(230, 230, 230);     // list view background
constexpr QRgb MenuSeparator = qRgb(226, 228, 231);    // context menu separator line
constexpr QRgb MenuDisabledInk = qRgb(167, 167, 167);  // disabled context menu item text
constexpr QRgb RulerBack = qRgb(191, 191, 191);        // rulers

// Metrics shared by several controls.
constexpr int CaptionHeight = 30;
constexpr int ToolCaptionHeight = 25;
constexpr int CaptionButtonSize = 21;  // square
constexpr int CaptionButtonTop = 4;    // from the caption's top
constexpr int CaptionCloseRight = 4;   // from the caption's right edge
constexpr int CaptionMaximizeRight = 29;
constexpr int CaptionMinimizeRight = 54;
constexpr int CaptionSysMenuLeft = 4;  // from the caption's left edge
constexpr int WindowBorder = 4;        // left, right and bottom border frames
constexpr int QuestionBoxMinWidth = 400;
constexpr int QuestionBoxMinHeight = 150;
constexpr int ScrollBarSize = 16;  // thickness, and the arrow buttons' size
constexpr int ScrollBarMinThumb = 16;
constexpr int ButtonMinSize = 20;      // push buttons, both directions
constexpr int ItemListRowHeight = 32;  // unless set
constexpr int LabelGap = 10;
constexpr int PopupFadeMs = 150;

}  // namespace GUI_EX::Look
