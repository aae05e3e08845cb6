#include "zcodec.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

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

InflateStatus ZInflateEach(std::string_view bytes, std::size_t cap,
                           const std::function<void(std::string_view)>& sink) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return InflateStatus::Damaged;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  std::size_t total = 0;
  char chunk[64 * 1024];
  int rc = Z_OK;
  InflateStatus status = InflateStatus::Damaged;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = sizeof chunk - zs.avail_out;
    if ((rc == Z_OK || rc == Z_STREAM_END) && produced > cap - total) {
      status = InflateStatus::OverCap;
      break;
    }
    total += produced;
    if (produced > 0) sink({chunk, produced});
    if (rc == Z_STREAM_END) status = InflateStatus::Ok;
  }
  inflateEnd(&zs);
  return status;
}

std::optional<std::string> ZInflate(std::string_view bytes, std::size_t cap) {
  std::string out;
  if (ZInflateEach(bytes, cap, [&](std::string_view piece) { out.append(piece); }) != InflateStatus::Ok)
    return std::nullopt;
  return out;
}

std::optional<std::string> ZInflate(std::string_view bytes, DecodeBudget& budget) {
  std::string out;
  const InflateStatus status = ZInflateEach(bytes, std::min(budget.Left(), kInflateCap),
                                            [&](std::string_view piece) { out.append(piece); });
  if (status == InflateStatus::OverCap) budget.Take(SIZE_MAX);
  if (status != InflateStatus::Ok) return std::nullopt;
  budget.Take(out.size());
  return out;
}

}  // namespace ORV
