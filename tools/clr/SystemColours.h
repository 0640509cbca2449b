#pragma once
// The desktop's system colours by name: a stored colour 0x800000NN stands for system colour NN.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kardyl::clr {

inline constexpr std::uint32_t kSystemColourBase = 0x80000000u;

// The index of a system colour name such as "clWindow" (letter case ignored).
std::optional<std::uint8_t> systemColourIndex(std::string_view name);
// The name of system colour `index`, empty when it has none.
std::string systemColourName(std::uint8_t index);

}  // namespace kardyl::clr
