/*
 * Translates between system colour names and their index numbers by searching one table in both
 * directions. The index here is the bare number; callers combine it with kSystemColourBase to get
 * a stored colour.
 */
#include "tools/clr/SystemColours.h"

#include <array>
#include <cctype>

namespace kardyl::clr {

namespace {

struct Named {
  std::uint8_t index;
  const char* name;
};

// The table has a gap at 25, so from 26 on an entry's position differs from its index; look
// entries up by the index field, never by position.
constexpr std::array<Named, 30> kNames = {{
    {0, "clScrollBar"},
    {1, "clBackground"},
    {2, "clActiveCaption"},
    {3, "clInactiveCaption"},
    {4, "clMenu"},
    {5, "clWindow"},
    {6, "clWindowFrame"},
    {7, "clMenuText"},
    {8, "clWindowText"},
    {9, "clCaptionText"},
    {10, "clActiveBorder"},
    {11, "clInactiveBorder"},
    {12, "clAppWorkSpace"},
    {13, "clHighlight"},
    {14, "clHighlightText"},
    {15, "clBtnFace"},
    {16, "clBtnShadow"},
    {17, "clGrayText"},
    {18, "clBtnText"},
    {19, "clInactiveCaptionText"},
    {20, "clBtnHighlight"},
    {21, "cl3DDkShadow"},
    {22, "cl3DLight"},
    {23, "clInfoText"},
    {24, "clInfoBk"},
    {26, "clHotLight"},
    {27, "clGradientActiveCaption"},
    {28, "clGradientInactiveCaption"},
    {29, "clMenuHighlight"},
    {30, "clMenuBar"},
}};

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::optional<std::uint8_t> systemColourIndex(std::string_view name) {
  for (const Named& n : kNames)
    if (sameLetters(name, n.name)) return n.index;
  return std::nullopt;
}

std::string systemColourName(std::uint8_t index) {
  for (const Named& n : kNames)
    if (n.index == index) return n.name;
  // Reached for 25 and for anything above 30; formatColour then writes sys:N instead.
  return {};
}

}  // namespace kardyl::clr
