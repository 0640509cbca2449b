#include "tools/import/DataFile.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <list>
#include <vector>

#include "tools/import/Descriptor.h"
#include "tools/import/TemporaryFile.h"

namespace kardyl::import {

namespace {

class PlainDataFile final : public DataFile {
 public:
  explicit PlainDataFile(const std::string& path) : file_(path), size_(file_.size()) {}
  std::string read(std::uint64_t offset, std::uint64_t size, const Place& where) override {
    checkRange(offset, size, size_, where);
    std::string out(static_cast<std::size_t>(size), '\0');
    if (!file_.readAt(out.data(), out.size(), offset))
      fail(where, "the data ends early in " + file_.path());
    return out;
  }
  static void checkRange(std::uint64_t offset, std::uint64_t size, std::uint64_t total,
                         const Place& where, const std::string& path = {}) {
    if (size > kLargestPiece) fail(where, "entry larger than 64 MiB");
    if (offset > total || size > total - offset)
      fail(where, "offset " + std::to_string(offset) + " and size " + std::to_string(size) +
                      " run past the end of the data (" + std::to_string(total) + " bytes)" +
                      (path.empty() ? "" : " in " + path));
  }

 private:
  Descriptor file_;
  std::uint64_t size_;
};

// dictzip: a gzip file whose extra field "RA" lists the compressed size of every chunk of
// CHLEN uncompressed bytes; each chunk inflates on its own.
class DictzipDataFile final : public DataFile {
 public:
  // Reads the header; returns false when the file has no chunk table.
  static std::unique_ptr<DataFile> tryOpen(const std::string& path) {
    auto file = std::unique_ptr<DictzipDataFile>(new DictzipDataFile(path));
    if (!file->readHeader()) return nullptr;
    return file;
  }
  ~DictzipDataFile() override { ::inflateEnd(&stream_); }

  std::string read(std::uint64_t offset, std::uint64_t size, const Place& where) override {
    PlainDataFile::checkRange(offset, size, total_, where, file_.path());
    std::string out;
    out.reserve(static_cast<std::size_t>(size));
    while (size > 0) {
      const std::uint64_t chunk = offset / chunkLength_;
      loadChunk(static_cast<std::size_t>(chunk), where);
      const std::uint64_t within = offset - chunk * chunkLength_;
      if (within >= chunkText_.size()) fail(where, "the data ends early in " + file_.path());
      const std::uint64_t n = std::min<std::uint64_t>(size, chunkText_.size() - within);
      out.append(chunkText_, static_cast<std::size_t>(within), static_cast<std::size_t>(n));
      offset += n, size -= n;
    }
    return out;
  }

 private:
  explicit DictzipDataFile(const std::string& path) : file_(path) {
    if (::inflateInit2(&stream_, -MAX_WBITS) != Z_OK) failFile(path, "out of memory");
  }

  bool readHeader() {
    const std::uint64_t fileSize = file_.size();
    unsigned char fixed[12] = {};
    if (!file_.readAt(reinterpret_cast<char*>(fixed), sizeof fixed, 0)) return false;
    const unsigned flags = fixed[3];
    if (fixed[2] != 8 || (flags & 4u) == 0) return false;  // deflate with an extra field
    const std::size_t extraLength = fixed[10] | (std::size_t{fixed[11]} << 8);
    std::string extra(extraLength, '\0');
    if (!file_.readAt(extra.data(), extraLength, sizeof fixed)) broken();
    std::uint64_t position = sizeof fixed + extraLength;
    bool found = false;
    const auto u8 = [&](std::size_t i) { return static_cast<unsigned char>(extra[i]); };
    const auto u16 = [&](std::size_t i) {
      return std::size_t{u8(i)} | (std::size_t{u8(i + 1)} << 8);
    };
    for (std::size_t i = 0; i + 4 <= extraLength;) {
      const std::size_t length = u16(i + 2);
      if (i + 4 + length > extraLength) broken();
      if (extra[i] == 'R' && extra[i + 1] == 'A' && length >= 6) {
        chunkLength_ = u16(i + 6);
        const std::size_t count = u16(i + 8);
        if (u16(i + 4) != 1 || chunkLength_ == 0 || 6 + 2 * count > length) broken();
        std::vector<std::size_t> sizes;
        for (std::size_t c = 0; c < count; ++c) sizes.push_back(u16(i + 10 + 2 * c));
        chunkSizes_ = std::move(sizes);
        found = true;
      }
      i += 4 + length;
    }
    if (!found) return false;
    // The file name and comment end with NUL; a header checksum takes two bytes.
    for (const unsigned flag : {8u, 16u})
      if ((flags & flag) != 0) position = pastNul(position, fileSize);
    if (flags & 2u) position += 2;
    chunkStarts_.push_back(position);
    for (const std::size_t s : chunkSizes_) chunkStarts_.push_back(chunkStarts_.back() + s);
    // The trailer's ISIZE is the whole text's length (modulo 4 GiB; dictzip files are smaller).
    unsigned char trailer[4] = {};
    if (fileSize < 8 || !file_.readAt(reinterpret_cast<char*>(trailer), 4, fileSize - 4)) broken();
    total_ = trailer[0] | (std::uint64_t{trailer[1]} << 8) | (std::uint64_t{trailer[2]} << 16) |
             (std::uint64_t{trailer[3]} << 24);
    total_ = std::min<std::uint64_t>(total_, std::uint64_t{chunkLength_} * chunkSizes_.size());
    return true;
  }

  // Where the NUL-ended field at `position` ends, read in blocks: a name without its NUL may run
  // on to the end of the file.
  std::uint64_t pastNul(std::uint64_t position, std::uint64_t fileSize) {
    std::string block;
    while (position < fileSize) {
      block.resize(
          static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, fileSize - position)));
      if (!file_.readAt(block.data(), block.size(), position)) broken();
      const std::size_t nul = block.find('\0');
      if (nul != std::string::npos) return position + nul + 1;
      position += block.size();
    }
    broken();
  }

  [[noreturn]] void broken() const { failFile(file_.path(), "broken dictzip header"); }

  // Entries listed in an order other than the data's (a dictd index sorts capitals apart) jump
  // between a few places: the last chunks read are kept.
  static constexpr std::size_t kKeptChunks = 16;

  void loadChunk(std::size_t chunk, const Place& where) {
    if (chunk == loaded_) return;
    keep();
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      if (it->first != chunk) continue;
      chunkText_ = std::move(it->second);
      kept_.erase(it);
      loaded_ = chunk;
      return;
    }
    if (chunk >= chunkSizes_.size()) fail(where, "the data ends early in " + file_.path());
    std::string packed(chunkSizes_[chunk], '\0');
    if (!file_.readAt(packed.data(), packed.size(), chunkStarts_[chunk]))
      fail(where, "the compressed data ends early in " + file_.path() + " (truncated file?)");
    chunkText_.assign(chunkLength_, '\0');
    ::inflateReset(&stream_);
    stream_.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream_.avail_in = static_cast<uInt>(packed.size());
    stream_.next_out = reinterpret_cast<Bytef*>(chunkText_.data());
    stream_.avail_out = static_cast<uInt>(chunkText_.size());
    const int status = ::inflate(&stream_, Z_SYNC_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
      fail(where, "broken compressed data in " + file_.path());
    chunkText_.resize(chunkText_.size() - stream_.avail_out);
    loaded_ = chunk;
  }

  // Moves the current chunk to the front of the kept ones.
  void keep() {
    if (loaded_ == kNone) return;
    kept_.emplace_front(loaded_, std::move(chunkText_));
    if (kept_.size() > kKeptChunks) kept_.pop_back();
    chunkText_.clear();
    loaded_ = kNone;
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  Descriptor file_;
  z_stream stream_{};
  std::size_t chunkLength_ = 0;
  std::vector<std::size_t> chunkSizes_;
  std::vector<std::uint64_t> chunkStarts_;
  std::uint64_t total_ = 0;
  std::size_t loaded_ = kNone;
  std::string chunkText_;
  std::list<std::pair<std::size_t, std::string>> kept_;
};

// A gzip file without a chunk table: inflated front to back while the entries come in the data's
// order. At the first entry that lies before the last one read it is inflated once more from the
// start, and from then on what is inflated is kept in a temporary file and read back from there:
// every byte is inflated at most twice, whatever order the index lists its entries in.
class StreamDataFile final : public DataFile {
 public:
  explicit StreamDataFile(std::string path) : path_(std::move(path)) {}
  ~StreamDataFile() override {
    if (kept_ >= 0) ::close(kept_);
  }

  std::string read(std::uint64_t offset, std::uint64_t size, const Place& where) override {
    if (size > kLargestPiece) fail(where, "entry larger than 64 MiB");
    if (!source_) source_ = openGzip(path_);
    if (kept_ < 0 && offset < position_) {
      kept_ = openTemporaryFile();
      source_ = openGzip(path_);
      position_ = 0;
    }
    if (kept_ >= 0) return readKept(offset, size, where);
    std::string skip(kReadBlock, '\0');
    while (position_ < offset) {
      const std::size_t got = source_->read(
          skip.data(),
          static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, offset - position_)));
      if (got == 0) pastEnd(offset, size, where);
      position_ += got;
    }
    // Grown as the data comes, so that a size claimed past the end costs no memory.
    std::string out;
    while (out.size() < size) {
      const std::size_t want =
          static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, size - out.size()));
      const std::size_t filled = out.size();
      out.resize(filled + want);
      const std::size_t got = source_->read(out.data() + filled, want);
      out.resize(filled + got);
      if (got == 0) pastEnd(offset, size, where);
    }
    position_ += size;
    return out;
  }

 private:
  // Inflates into the kept file as far as the entry reaches, then reads the entry from there.
  std::string readKept(std::uint64_t offset, std::uint64_t size, const Place& where) {
    std::string block(kReadBlock, '\0');
    while (position_ < offset + size) {
      const std::size_t got = source_->read(block.data(), block.size());
      if (got == 0) pastEnd(offset, size, where);
      for (std::size_t put = 0; put < got;) {
        const ssize_t n =
            ::pwrite(kept_, block.data() + put, got - put, static_cast<off_t>(position_ + put));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) temporaryFileFailure();
        put += static_cast<std::size_t>(n);
      }
      position_ += got;
    }
    std::string out(static_cast<std::size_t>(size), '\0');
    for (std::size_t filled = 0; filled < out.size();) {
      const ssize_t n = ::pread(kept_, out.data() + filled, out.size() - filled,
                                static_cast<off_t>(offset + filled));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) temporaryFileFailure();
      filled += static_cast<std::size_t>(n);
    }
    return out;
  }

  [[noreturn]] void pastEnd(std::uint64_t offset, std::uint64_t size, const Place& where) {
    source_.reset();
    if (kept_ >= 0) ::close(kept_);
    kept_ = -1;
    position_ = 0;
    fail(where, "offset " + std::to_string(offset) + " and size " + std::to_string(size) +
                    " run past the end of the data in " + path_);
  }

  std::string path_;
  std::unique_ptr<ByteSource> source_;
  std::uint64_t position_ = 0;  // how far the data is inflated
  int kept_ = -1;               // the data inflated so far, once entries come out of order
};

}  // namespace

std::unique_ptr<DataFile> openDataFile(const std::string& path) {
  if (!startsWithGzipSignature(path)) return std::make_unique<PlainDataFile>(path);
  if (auto dictzip = DictzipDataFile::tryOpen(path)) return dictzip;
  return std::make_unique<StreamDataFile>(path);
}

}  // namespace kardyl::import
