/*
 * Keeps an icon's bytes in a shared Image and lets a handle be turned back into those bytes.
 * Loading makes a new Image, which takes the next handle and enters itself in the liveImages
 * table; assign shares the Image, so both objects report one handle. When the last holder lets go,
 * the destructor takes the entry out and iconImageData returns null for that handle.
 */
#include "tray/IconObject.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "files/Error.h"
#include "files/OpenForReading.h"

namespace kardyl {

// Not copyable, because a copy's destructor would erase the table entry the original still needs.
struct IconObject::Image {
  explicit Image(std::string b);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  std::shared_ptr<const std::string> bytes;
  IconHandle handle;
};

namespace {

// Live images by handle, so a shell can turn a handle back into a picture.
std::unordered_map<IconHandle, std::weak_ptr<const std::string>>& liveImages() {
  static std::unordered_map<IconHandle, std::weak_ptr<const std::string>> table;
  return table;
}

IconHandle nextIconHandle() {
  static IconHandle last = 0x20000;
  return ++last;
}

const std::string kNoBytes;

}  // namespace

IconObject::Image::Image(std::string b)
    : bytes(std::make_shared<const std::string>(std::move(b))), handle(nextIconHandle()) {
  // The table stores a weak pointer, so an entry does not keep bytes alive.
  liveImages().emplace(handle, bytes);
}

IconObject::Image::~Image() {
  liveImages().erase(handle);
}

std::string cannotOpenFileMessage(const std::string& name) {
  return "Cannot open file " + name;
}

void IconObject::loadFromFile(const std::string& name) {
  std::string bytes;
  try {
    ReadingFile in(name);
    // One byte more than an icon may have says the file is larger; nothing past it is read.
    char block[std::size_t{64} << 10];
    while (bytes.size() <= kLargestIconFile) {
      // After 64 full blocks, 4194304 bytes, this asks for just one byte more; getting it ends the
      // loop with the size over the limit.
      const std::size_t n =
          in.read(block, std::min(sizeof block, kLargestIconFile + 1 - bytes.size()));
      if (n == 0) break;
      bytes.append(block, n);
    }
    if (bytes.size() > kLargestIconFile) throw Error(cannotOpenFileMessage(name));
  } catch (const InOutError&) {
    throw Error(cannotOpenFileMessage(name));
  }
  loadFromData(std::move(bytes));
}

void IconObject::loadFromData(std::string bytes) {
  image_ = std::make_shared<const Image>(std::move(bytes));
}

void IconObject::assign(const IconObject& source) {
  image_ = source.image_;
}

IconHandle IconObject::handle() const noexcept {
  return image_ ? image_->handle : 0;
}

const std::string& IconObject::data() const noexcept {
  return image_ ? *image_->bytes : kNoBytes;
}

std::shared_ptr<const std::string> iconImageData(IconHandle handle) {
  const auto found = liveImages().find(handle);
  if (found == liveImages().end()) return nullptr;
  return found->second.lock();
}

}  // namespace kardyl
