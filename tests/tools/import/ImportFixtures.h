#pragma once
// Helpers of the import tests: compressed fixtures made at test time, and imports run into
// readable text.
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/Cp1251.h"
#include "lookup/Encoding.h"
#include "tools/import/Import.h"
#include "tools/import/ImportError.h"

namespace kardyl::testing {

// Deflates `text` raw; with `chunk` > 0 every `chunk` bytes end with a full flush, as dictzip
// writes them, and the compressed size of each chunk is added to `sizes`.
inline std::string rawDeflate(const std::string& text, std::size_t chunk,
                              std::vector<std::size_t>* sizes) {
  z_stream s{};
  if (deflateInit2(&s, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  std::string out;
  std::string buffer(text.size() + 1024, '\0');
  const std::size_t step = chunk == 0 ? text.size() : chunk;
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(step, text.size() - at);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data() + at));
    s.avail_in = static_cast<uInt>(n);
    at += n;
    const bool last = at == text.size();
    s.next_out = reinterpret_cast<Bytef*>(buffer.data());
    s.avail_out = static_cast<uInt>(buffer.size());
    deflate(&s, last ? Z_FINISH : Z_FULL_FLUSH);
    const std::size_t made = buffer.size() - s.avail_out;
    out.append(buffer, 0, made);
    if (sizes) sizes->push_back(made);
  } while (at < text.size());
  deflateEnd(&s);
  return out;
}

inline void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

inline std::string gzipTrailer(const std::string& text) {
  std::string out;
  appendLittleEndian(
      out,
      static_cast<std::uint32_t>(
          crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()))),
      4);
  appendLittleEndian(out, static_cast<std::uint32_t>(text.size()), 4);
  return out;
}

// A plain gzip file.
inline std::string gzip(const std::string& text) {
  std::string out("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10);
  return out + rawDeflate(text, 0, nullptr) + gzipTrailer(text);
}

// A dictzip file (.dz): gzip whose extra field "RA" lists the chunks.
inline std::string dictzip(const std::string& text, std::size_t chunk) {
  std::vector<std::size_t> sizes;
  const std::string data = rawDeflate(text, chunk, &sizes);
  std::string out("\x1F\x8B\x08\x04\x00\x00\x00\x00\x00\x03", 10);
  const auto count = static_cast<std::uint32_t>(sizes.size());
  appendLittleEndian(out, 10 + 2 * count, 2);  // XLEN
  out += "RA";
  appendLittleEndian(out, 6 + 2 * count, 2);
  appendLittleEndian(out, 1, 2);  // version
  appendLittleEndian(out, static_cast<std::uint32_t>(chunk), 2);
  appendLittleEndian(out, count, 2);
  for (const std::size_t size : sizes) appendLittleEndian(out, static_cast<std::uint32_t>(size), 2);
  return out + data + gzipTrailer(text);
}

// The stored dictionary as readable UTF-8 lines, each ended by LF.
inline std::string readable(const std::string& stored) {
  std::string out;
  std::size_t at = 0;
  while (at < stored.size()) {
    std::size_t end = stored.find("\r\n", at);
    if (end == std::string::npos) end = stored.size();
    out += cp1251ToUtf8(decodeBytes(std::string_view(stored).substr(at, end - at)));
    out += '\n';
    at = end + 2;
  }
  return out;
}

struct Imported {
  std::string text;  // readable
  import::ImportSummary summary;
};

inline Imported importText(import::Format format, const std::string& in,
                           const import::ImportOptions& options = {}) {
  std::string stored;
  Imported result;
  result.summary =
      import::importDictionary(format, in, options, [&](std::string_view b) { stored += b; });
  result.text = readable(stored);
  return result;
}

// Why the import of `in` was refused, or "no refusal".
inline std::string refusalOf(import::Format format, const std::string& in,
                             const import::ImportOptions& options = {}) {
  try {
    importText(format, in, options);
  } catch (const import::ImportError& e) {
    return e.what();
  }
  return "no refusal";
}

// A number in base 64, as dictd indexes write offsets and sizes.
inline std::string base64Number(std::size_t value) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  do {
    out.insert(out.begin(), kDigits[value % 64]);
    value /= 64;
  } while (value > 0);
  return out;
}

// A big-endian number, as StarDict stores them.
inline std::string bigEndian(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
  return out;
}

}  // namespace kardyl::testing
