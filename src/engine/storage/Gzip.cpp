#include "engine/storage/Gzip.hpp"

#include <zlib.h>

#include <array>

namespace engine {

std::string Gzip(std::string_view bytes) {
  z_stream stream{};
  // 16 + the largest window: a gzip header and trailer around the deflate stream.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string packed(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

std::variant<std::string, GunzipFailure> Gunzip(std::string_view packed, size_t maxBytes) {
  z_stream stream{};
  // 16 + the largest window: a gzip header and trailer around the deflate stream.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return GunzipFailure::NotGzip;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::string unpacked;
  std::array<char, 64 * 1024> chunk{};
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    const size_t made = chunk.size() - stream.avail_out;
    if (unpacked.size() + made > maxBytes) {
      inflateEnd(&stream);
      return GunzipFailure::TooLarge;
    }
    unpacked.append(chunk.data(), made);
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // the stream stops short
  }
  inflateEnd(&stream);
  // The whole body must be one stream, ended.
  if (status != Z_STREAM_END || stream.avail_in != 0) return GunzipFailure::NotGzip;
  return unpacked;
}

}  // namespace engine
