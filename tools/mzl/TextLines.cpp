#include "tools/mzl/TextLines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

void TextLineSplitter::emit(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  take_(line);
}

void TextLineSplitter::feed(std::string_view piece) {
  for (;;) {
    const std::size_t lf = piece.find('\n');
    if (lf == std::string_view::npos) break;
    if (carry_.empty()) {
      emit(piece.substr(0, lf));
    } else {
      carry_.append(piece, 0, lf);
      emit(carry_);
      carry_.clear();
    }
    piece.remove_prefix(lf + 1);
  }
  carry_.append(piece);
}

void TextLineSplitter::finish() {
  if (carry_.empty()) return;
  // Only a CR before an LF belongs to a line end; one at the very end stays in the line.
  take_(carry_);
  carry_.clear();
}

namespace {

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) throw fileFailure(path, errno);
  }
  ~ReadOnlyFile() { ::close(fd_); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

void forEachTextLine(const std::string& path, const LineSink& take) {
  ReadOnlyFile file(path);
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  const auto block = std::make_unique<char[]>(kBlock);
  TextLineSplitter splitter(take);
  for (;;) {
    const ssize_t got = ::read(file.fd(), block.get(), kBlock);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw fileFailure(path, errno);
    }
    if (got == 0) break;
    splitter.feed(std::string_view(block.get(), static_cast<std::size_t>(got)));
  }
  splitter.finish();
}

}  // namespace kardyl::mzl
