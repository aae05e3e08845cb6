/*
 * Turns SVG colour text into colours. A linear lookup in a fixed keyword table gives keyword
 * colours. A paint parser trims and lower-cases its text, then tries "none", then the "#" hex
 * forms, then the keyword table. The lower-casing is what lets the case-sensitive keyword lookup
 * and the lower-case-only hex digit test accept any case. Malformed text yields a default
 * SvgPaint, whose kind is Unset.
 */
#include "SvgColor.h"

#include <QString>

namespace ORV {

namespace {

// One table entry: a lower-case UTF-16 name and its red, green and blue values, each in 0..255.
struct Keyword {
  const char16_t* name;
  int r, g, b;
};

// The colour keywords of SVG 1.1 (the list CSS3 colours also use).
constexpr Keyword kKeywords[] = {
    {u"aliceblue", 240, 248, 255},
    {u"antiquewhite", 250, 235, 215},
    {u"aqua", 0, 255, 255},
    {u"aquamarine", 127, 255, 212},
    {u"azure", 240, 255, 255},
    {u"beige", 245, 245, 220},
    {u"bisque", 255, 228, 196},
    {u"black", 0, 0, 0},
    {u"blanchedalmond", 255, 235, 205},
    {u"blue", 0, 0, 255},
    {u"blueviolet", 138, 43, 226},
    {u"brown", 165, 42, 42},
    {u"burlywood", 222, 184, 135},
    {u"cadetblue", 95, 158, 160},
    {u"chartreuse", 127, 255, 0},
    {u"chocolate", 210, 105, 30},
    {u"coral", 255, 127, 80},
    {u"cornflowerblue", 100, 149, 237},
    {u"cornsilk", 255, 248, 220},
    {u"crimson", 220, 20, 60},
    {u"cyan", 0, 255, 255},
    {u"darkblue", 0, 0, 139},
    {u"darkcyan", 0, 139, 139},
    {u"darkgoldenrod", 184, 134, 11},
    {u"darkgray", 169, 169, 169},
    {u"darkgreen", 0, 100, 0},
    {u"darkgrey", 169, 169, 169},
    {u"darkkhaki", 189, 183, 107},
    {u"darkmagenta", 139, 0, 139},
    {u"darkolivegreen", 85, 107, 47},
    {u"darkorange", 255, 140, 0},
    {u"darkorchid", 153, 50, 204},
    {u"darkred", 139, 0, 0},
    {u"darksalmon", 233, 150, 122},
    {u"darkseagreen", 143, 188, 143},
    {u"darkslateblue", 72, 61, 139},
    {u"darkslategray", 47, 79, 79},
    {u"darkslategrey", 47, 79, 79},
    {u"darkturquoise", 0, 206, 209},
    {u"darkviolet", 148, 0, 211},
    {u"deeppink", 255, 20, 147},
    {u"deepskyblue", 0, 191, 255},
    {u"dimgray", 105, 105, 105},
    {u"dimgrey", 105, 105, 105},
    {u"dodgerblue", 30, 144, 255},
    {u"firebrick", 178, 34, 34},
    {u"floralwhite", 255, 250, 240},
    {u"forestgreen", 34, 139, 34},
    {u"fuchsia", 255, 0, 255},
    {u"gainsboro", 220, 220, 220},
    {u"ghostwhite", 248, 248, 255},
    {u"gold", 255, 215, 0},
    {u"goldenrod", 218, 165, 32},
    {u"gray", 128, 128, 128},
    {u"green", 0, 128, 0},
    {u"greenyellow", 173, 255, 47},
    {u"grey", 128, 128, 128},
    {u"honeydew", 240, 255, 240},
    {u"hotpink", 255, 105, 180},
    {u"indianred", 205, 92, 92},
    {u"indigo", 75, 0, 130},
    {u"ivory", 255, 255, 240},
    {u"khaki", 240, 230, 140},
    {u"lavender", 230, 230, 250},
    {u"lavenderblush", 255, 240, 245},
    {u"lawngreen", 124, 252, 0},
    {u"lemonchiffon", 255, 250, 205},
    {u"lightblue", 173, 216, 230},
    {u"lightcoral", 240, 128, 128},
    {u"lightcyan", 224, 255, 255},
    {u"lightgoldenrodyellow", 250, 250, 210},
    {u"lightgray", 211, 211, 211},
    {u"lightgreen", 144, 238, 144},
    {u"lightgrey", 211, 211, 211},
    {u"lightpink", 255, 182, 193},
    {u"lightsalmon", 255, 160, 122},
    {u"lightseagreen", 32, 178, 170},
    {u"lightskyblue", 135, 206, 250},
    {u"lightslategray", 119, 136, 153},
    {u"lightslategrey", 119, 136, 153},
    {u"lightsteelblue", 176, 196, 222},
    {u"lightyellow", 255, 255, 224},
    {u"lime", 0, 255, 0},
    {u"limegreen", 50, 205, 50},
    {u"linen", 250, 240, 230},
    {u"magenta", 255, 0, 255},
    {u"maroon", 128, 0, 0},
    {u"mediumaquamarine", 102, 205, 170},
    {u"mediumblue", 0, 0, 205},
    {u"mediumorchid", 186, 85, 211},
    {u"mediumpurple", 147, 112, 219},
    {u"mediumseagreen", 60, 179, 113},
    {u"mediumslateblue", 123, 104, 238},
    {u"mediumspringgreen", 0, 250, 154},
    {u"mediumturquoise", 72, 209, 204},
    {u"mediumvioletred", 199, 21, 133},
    {u"midnightblue", 25, 25, 112},
    {u"mintcream", 245, 255, 250},
    {u"mistyrose", 255, 228, 225},
    {u"moccasin", 255, 228, 181},
    {u"navajowhite", 255, 222, 173},
    {u"navy", 0, 0, 128},
    {u"oldlace", 253, 245, 230},
    {u"olive", 128, 128, 0},
    {u"olivedrab", 107, 142, 35},
    {u"orange", 255, 165, 0},
    {u"orangered", 255, 69, 0},
    {u"orchid", 218, 112, 214},
    {u"palegoldenrod", 238, 232, 170},
    {u"palegreen", 152, 251, 152},
    {u"paleturquoise", 175, 238, 238},
    {u"palevioletred", 219, 112, 147},
    {u"papayawhip", 255, 239, 213},
    {u"peachpuff", 255, 218, 185},
    {u"peru", 205, 133, 63},
    {u"pink", 255, 192, 203},
    {u"plum", 221, 160, 221},
    {u"powderblue", 176, 224, 230},
    {u"purple", 128, 0, 128},
    {u"red", 255, 0, 0},
    {u"rosybrown", 188, 143, 143},
    {u"royalblue", 65, 105, 225},
    {u"saddlebrown", 139, 69, 19},
    {u"salmon", 250, 128, 114},
    {u"sandybrown", 244, 164, 96},
    {u"seagreen", 46, 139, 87},
    {u"seashell", 255, 245, 238},
    {u"sienna", 160, 82, 45},
    {u"silver", 192, 192, 192},
    {u"skyblue", 135, 206, 235},
    {u"slateblue", 106, 90, 205},
    {u"slategray", 112, 128, 144},
    {u"slategrey", 112, 128, 144},
    {u"snow", 255, 250, 250},
    {u"springgreen", 0, 255, 127},
    {u"steelblue", 70, 130, 180},
    {u"tan", 210, 180, 140},
    {u"teal", 0, 128, 128},
    {u"thistle", 216, 191, 216},
    {u"tomato", 255, 99, 71},
    {u"turquoise", 64, 224, 208},
    {u"violet", 238, 130, 238},
    {u"wheat", 245, 222, 179},
    {u"white", 255, 255, 255},
    {u"whitesmoke", 245, 245, 245},
    {u"yellow", 255, 255, 0},
    {u"yellowgreen", 154, 205, 50},
};

// Returns the value 0..15 of a hex digit, or -1. Upper-case letters also give -1, so callers must
// lower-case first.
int HexDigit(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  return -1;
}

}  // namespace

// The search is linear and compares exactly, so "Red" finds nothing here. Synonyms such as gray
// and grey have separate entries with equal values.
std::optional<QColor> SvgColorByName(QStringView name) {
  for (const Keyword& k : kKeywords)
    if (name == QStringView(k.name)) return QColor(k.r, k.g, k.b);
  return std::nullopt;
}

SvgPaint ParseSvgPaint(QStringView text) {
  // Trimming and lower-casing first make " #FFF " and "None" parse too.
  const QString value = text.trimmed().toString().toLower();
  if (value == u"none") return {SvgPaint::Kind::None, {}};
  if (value.startsWith(u'#')) {
    // n counts the characters after "#"; a lone "#" or "#ffff" gives Unset.
    const qsizetype n = value.size() - 1;
    if (n != 3 && n != 6) return {};
    int d[6];
    // The first non-hex character makes the whole value Unset; the six slots of d are enough
    // because n is at most 6.
    for (qsizetype i = 0; i < n; ++i)
      if ((d[i] = HexDigit(value[i + 1])) < 0) return {};
    // In the short form each digit times 17 repeats it, so "#f80" gives 255, 136, 0.
    if (n == 3) return {SvgPaint::Kind::Color, QColor(d[0] * 17, d[1] * 17, d[2] * 17)};
    // In the long form two digits make each channel, so "1a" gives 1 x 16 + 10 = 26.
    return {SvgPaint::Kind::Color, QColor(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5])};
  }
  // Keywords are looked up only after the hex forms; any other text, such as a functional
  // notation, falls through to Unset.
  if (auto c = SvgColorByName(value)) return {SvgPaint::Kind::Color, *c};
  return {};
}

}  // namespace ORV
