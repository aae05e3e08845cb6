#pragma once
// GUI_EX::ImageList: one of the kit's compiled-in image lists. It holds a
// fixed table of names and sizes (static data it does not own) and the images,
// loaded from the embedded artwork on first use and kept for the process.
// GUI thread only.
//
// Invariants: Count() equals the table's length; Get(i) for a valid index
// always has the table's size, from the artwork or, while the test skin is on,
// a solid colour that codes the list and the index (see TestColor).
#include <QImage>
#include <QSize>
#include <string_view>
#include <vector>

namespace GUI_EX {

class ImageList {
 public:
  struct Entry {
    const char* name;
    int width;
    int height;
  };

  // `entries` (count of them) must be static. `listId` (1..255) tells the
  // lists apart in the test skin's colours.
  ImageList(const char* name, const Entry* entries, int count, int listId);

  const char* Name() const { return name_; }
  int Count() const { return count_; }
  // nullptr / an empty size for an index outside the list.
  const char* NameOf(int index) const;
  QSize SizeOf(int index) const;
  // The index of the image with that name, -1 when there is none.
  int Find(std::string_view name) const;

  // The image by value, straight RGBA8888; a null image outside the list.
  QImage Get(int index) const;
  QImage Get(std::string_view name) const { return Get(Find(name)); }

  // The test skin's solid colour for an index of this list, and back: the
  // index a colour codes in this list, -1 when it is no colour of it.
  QRgb TestColor(int index) const;
  int TestIndexOf(QRgb color) const;

 private:
  QImage Artwork(int index) const;

  const char* name_;
  const Entry* entries_;
  int count_;
  int listId_;
  mutable std::vector<QImage> artwork_;  // an image null until first asked for
  mutable std::vector<QImage> test_;     // empty until first test-skin use
};

// The static access every list class gives (Count, Get by index or name,
// TestColor), through the class's own List().
template <class ListClass>
class ImageListAccess {
 public:
  static int Count() { return ListClass::List().Count(); }
  static QImage Get(int index) { return ListClass::List().Get(index); }
  static QImage Get(const char* name) { return ListClass::List().Get(name); }
  static QRgb TestColor(int index) { return ListClass::List().TestColor(index); }
};

// The registry of the kit's lists by name ("GUI_EX_O2010B", "DEF");
// nullptr for any other name.
const ImageList* FindImageList(std::string_view name);

// Switches every list between the artwork and the test skin (off at start).
void UseTestSkin(bool on);
bool UsingTestSkin();

// Turns the test skin on for a scope (a test), off again at its end.
class TestSkinScope {
 public:
  TestSkinScope() { UseTestSkin(true); }
  ~TestSkinScope() { UseTestSkin(false); }
  TestSkinScope(const TestSkinScope&) = delete;
  TestSkinScope& operator=(const TestSkinScope&) = delete;
};

}  // namespace GUI_EX
