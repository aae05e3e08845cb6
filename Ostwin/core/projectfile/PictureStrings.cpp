/*
 * Keeps one shared string per picture key; a lookup hands it out only while the string still
 * matches the picture's present pixels.
 */
#include "projectfile/PictureStrings.h"

#include "projectfile/RawImageString.h"

namespace ORV {

SharedBytes SharedBytes::Own(std::string bytes) {
  auto owner = std::make_shared<const std::string>(std::move(bytes));
  // The view points into the string the owner holds, so copies of the result stay valid.
  return {owner, *owner};
}

std::optional<SharedBytes> PictureStrings::Find(const QImage& picture) const {
  const auto it = strings_.find(picture.cacheKey());
  if (it == strings_.end() || !RawStringMatches(it->second.bytes, picture)) return std::nullopt;
  return it->second;
}

void PictureStrings::Add(qint64 pictureKey, SharedBytes s) {
  strings_.insert_or_assign(pictureKey, std::move(s));
}

}  // namespace ORV
