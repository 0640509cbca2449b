#pragma once
// An icon object: holds one icon image (the bytes of an icon file) under a handle the shell sees.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kardyl {

// 32 bits wide, as in the shell's notification record; 0 is no image.
using IconHandle = std::uint32_t;

// An icon file of every size from 16 to 256 pixels takes well under a megabyte; a larger file is
// refused rather than read at every activation.
inline constexpr std::size_t kLargestIconFile = std::size_t{4} << 20;

// The text for bytes that hold no picture.
inline constexpr char kInvalidIconMessage[] = "Invalid icon";

class IconObject {
 public:
  IconObject() = default;  // an empty icon
  IconObject(const IconObject&) = delete;
  IconObject& operator=(const IconObject&) = delete;

  // Replaces the image with the file's. Throws Error("Cannot open file <name>") when the file
  // cannot be opened or read, is no regular file, or is larger than kLargestIconFile (read no
  // further than that); the image is then left as it was.
  void loadFromFile(const std::string& name);
  // Replaces the image with these icon-file bytes.
  void loadFromData(std::string bytes);
  // Takes the other object's image: both then show the same image under the same handle.
  void assign(const IconObject& source);

  bool empty() const noexcept { return !image_; }
  IconHandle handle() const noexcept;
  // The icon-file bytes; empty for an empty icon.
  const std::string& data() const noexcept;

 private:
  struct Image;
  std::shared_ptr<const Image> image_;

  friend std::shared_ptr<const std::string> iconImageData(IconHandle);
};

// The bytes of the image a handle stands for, while some icon object still holds that image.
std::shared_ptr<const std::string> iconImageData(IconHandle handle);

// The message for a file that cannot be opened: "Cannot open file <name>".
std::string cannotOpenFileMessage(const std::string& name);

}  // namespace kardyl
