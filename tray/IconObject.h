#pragma once
// An icon object: holds one icon image (the bytes of an icon file) under a handle the shell sees.
#include <cstdint>
#include <memory>
#include <string>

namespace kardyl {

// 32 bits wide, as in the shell's notification record; 0 is no image.
using IconHandle = std::uint32_t;

class IconObject {
 public:
  IconObject() = default;  // an empty icon
  IconObject(const IconObject&) = delete;
  IconObject& operator=(const IconObject&) = delete;

  // Replaces the image with the file's. Throws Error("Cannot open file <name>") when the file
  // cannot be opened or read; the image is then left as it was.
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
