#pragma once
// PictureStrings: the RawImageStrings of the pictures that the last load or
// save of a project handled, so that the next save compresses only the
// pictures changed since. Compressing every picture at zlib's default level
// is nearly all of a large project's save time.
//
// A string is found by its picture's QImage::cacheKey, which Qt changes on
// every write access to the pixels, and is used only while the checksum the
// string ends with matches the picture's bytes as they are now: a picture
// written through a pointer taken before the save is compressed afresh.
//
// Ownership: the strings are shared, not copied; a loaded file's container
// stays in memory while any string in it is listed. Find may run on several
// threads at once while nothing is added.
#include <QImage>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ORV {

// Bytes kept alive by what they lie in (a string, or memory of their own).
struct SharedBytes {
  std::shared_ptr<const void> owner;
  std::string_view bytes;  // within what owner holds
  static SharedBytes Own(std::string bytes);
};

class PictureStrings {
 public:
  // The string of the picture as it is now; none when none was listed for it
  // or the picture has changed since.
  std::optional<SharedBytes> Find(const QImage& picture) const;
  // Lists the string of a picture (as its cacheKey now names it); a later
  // string for the same key replaces it.
  void Add(qint64 pictureKey, SharedBytes s);
  void Clear() { strings_.clear(); }

 private:
  std::unordered_map<qint64, SharedBytes> strings_;
};

}  // namespace ORV
