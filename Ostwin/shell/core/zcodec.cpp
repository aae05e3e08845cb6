#include "zcodec.h"

#include <zlib.h>

#include <algorithm>

namespace ORV {

std::string ZCompress(std::string_view bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

namespace {

// The whole stream, or none; *overCap tells whether it stopped only because
// the output would pass cap.
std::optional<std::string> Inflate(std::string_view bytes, std::size_t cap, bool* overCap) {
  *overCap = false;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char chunk[64 * 1024];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    std::size_t produced = sizeof chunk - zs.avail_out;
    if (out.size() + produced > cap) {
      *overCap = rc == Z_OK || rc == Z_STREAM_END;
      rc = Z_MEM_ERROR;
      break;
    }
    out.append(chunk, produced);
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> ZInflate(std::string_view bytes, std::size_t cap) {
  bool overCap;
  return Inflate(bytes, cap, &overCap);
}

std::optional<std::string> ZInflate(std::string_view bytes, DecodeBudget& budget) {
  bool overCap;
  std::optional<std::string> out = Inflate(bytes, std::min(budget.Left(), kInflateCap), &overCap);
  if (out)
    budget.Take(out->size());
  else if (overCap)
    budget.Take(SIZE_MAX);
  return out;
}

}  // namespace ORV
