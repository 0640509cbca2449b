/*
 * Checks how a stored 32-bit colour value is decoded. decodeColour yields a variant: a
 * SystemColour when the top bit is set and the low byte is a known index, otherwise an Rgb. A
 * table runs through the system colours, and separate tests cover the indices without a colour and
 * the byte order of plain values. Each test asserts which alternative is held before reading it,
 * because std::get throws on the wrong one.
 */
#include <gtest/gtest.h>

#include "colours/ColourValue.h"
#include "tests/support/CaseName.h"

namespace kardyl {
namespace {

struct SystemCase {
  const char* name;
  // Unsigned, so that values with the top bit set can be written directly; the test casts them to
  // ColourValue.
  std::uint32_t value;
  SystemColour expected;
  // Shows the case by name when a failure prints its parameter.
  friend void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }
};

class SystemColours : public ::testing::TestWithParam<SystemCase> {};

// The index is the low byte: 0x8000000D gives 13, Highlight. The two rows at the end of the table
// vary the other bytes, and 0xFF00000F still gives 15, ButtonFace, since its top bit is set.
TEST_P(SystemColours, NameTheDesktopColourOfTheirIndex) {
  const DecodedColour decoded = decodeColour(static_cast<ColourValue>(GetParam().value));
  ASSERT_TRUE(std::holds_alternative<SystemColour>(decoded));
  EXPECT_EQ(std::get<SystemColour>(decoded), GetParam().expected);
}

// Every desktop colour by the value a scheme file stores for it: 0x80000000 plus the desktop's
// own number for the colour, as the desktop's documentation lists them (COLOR_SCROLLBAR = 0 …
// COLOR_MENUBAR = 30; 25 is unused).
INSTANTIATE_TEST_SUITE_P(
    Table, SystemColours,
    ::testing::Values(
        SystemCase{"scroll_bar", 0x80000000u, SystemColour::ScrollBar},
        SystemCase{"desktop", 0x80000001u, SystemColour::Desktop},
        SystemCase{"active_caption", 0x80000002u, SystemColour::ActiveCaption},
        SystemCase{"inactive_caption", 0x80000003u, SystemColour::InactiveCaption},
        SystemCase{"menu", 0x80000004u, SystemColour::Menu},
        SystemCase{"window", 0x80000005u, SystemColour::Window},
        SystemCase{"window_frame", 0x80000006u, SystemColour::WindowFrame},
        SystemCase{"menu_text", 0x80000007u, SystemColour::MenuText},
        SystemCase{"window_text", 0x80000008u, SystemColour::WindowText},
        SystemCase{"caption_text", 0x80000009u, SystemColour::CaptionText},
        SystemCase{"active_border", 0x8000000Au, SystemColour::ActiveBorder},
        SystemCase{"inactive_border", 0x8000000Bu, SystemColour::InactiveBorder},
        SystemCase{"app_workspace", 0x8000000Cu, SystemColour::AppWorkspace},
        SystemCase{"highlight", 0x8000000Du, SystemColour::Highlight},
        SystemCase{"highlight_text", 0x8000000Eu, SystemColour::HighlightText},
        SystemCase{"button_face", 0x8000000Fu, SystemColour::ButtonFace},
        SystemCase{"button_shadow", 0x80000010u, SystemColour::ButtonShadow},
        SystemCase{"gray_text", 0x80000011u, SystemColour::GrayText},
        SystemCase{"button_text", 0x80000012u, SystemColour::ButtonText},
        SystemCase{"inactive_caption_text", 0x80000013u, SystemColour::InactiveCaptionText},
        SystemCase{"button_highlight", 0x80000014u, SystemColour::ButtonHighlight},
        SystemCase{"dark_shadow_3d", 0x80000015u, SystemColour::DarkShadow3D},
        SystemCase{"light_3d", 0x80000016u, SystemColour::Light3D},
        SystemCase{"info_text", 0x80000017u, SystemColour::InfoText},
        SystemCase{"info_background", 0x80000018u, SystemColour::InfoBackground},
        SystemCase{"hot_light", 0x8000001Au, SystemColour::HotLight},
        SystemCase{"gradient_active_caption", 0x8000001Bu, SystemColour::GradientActiveCaption},
        SystemCase{"gradient_inactive_caption", 0x8000001Cu, SystemColour::GradientInactiveCaption},
        SystemCase{"menu_highlight", 0x8000001Du, SystemColour::MenuHighlight},
        SystemCase{"menu_bar", 0x8000001Eu, SystemColour::MenuBar},
        // Only the low byte counts once the top bit is set.
        SystemCase{"middle_bytes_ignored", 0x80FFFF08u, SystemColour::WindowText},
        SystemCase{"other_top_byte", 0xFF00000Fu, SystemColour::ButtonFace}),
    testing::CaseName());

// Probes the edges of the table: 25 is a gap with neighbours 24 and 26 on either side, 31 is the
// first index past the last colour, and 255 is the highest a low byte can hold. Index 0 has a
// colour too, so it must not be confused with an empty result.
TEST(ColourValue, TheIndicesWithoutAColourAreKnownAsSuch) {
  for (const unsigned index : {25u, 31u, 255u}) EXPECT_FALSE(systemColourAt(index)) << index;
  for (const unsigned index : {0u, 8u, 24u, 26u, 30u}) EXPECT_TRUE(systemColourAt(index)) << index;
}

// The same three indices as above, now inside stored values: 0x19 is 25, 0x1F is 31 and 0xFF is
// 255. Decoding them does not fail but falls back to a plain Rgb, so callers get a usable colour
// for any of them.
TEST(ColourValue, SystemIndexWithoutAColourIsBlack) {
  for (const std::uint32_t value : {0x80000019u, 0x8000001Fu, 0x800000FFu}) {
    const DecodedColour decoded = decodeColour(static_cast<ColourValue>(value));
    // The value is printed in hex, which lets the index be read off its last two digits.
    ASSERT_TRUE(std::holds_alternative<Rgb>(decoded)) << std::hex << value;
    EXPECT_EQ(std::get<Rgb>(decoded), Rgb{});
  }
}

// Red sits in the lowest byte, the reverse of the usual RRGGBB notation. 0x00123456 splits into
// blue 0x12, green 0x34 and red 0x56, while Rgb lists red first, hence {0x56, 0x34, 0x12}. The
// pure red, green and blue rows each fill one byte, so a swapped pair would show at once.
TEST(ColourValue, PlainValuesAreBlueGreenRedFromTheTop) {
  const struct {
    ColourValue value;
    Rgb expected;
  } cases[] = {
      {0x00000000, {0, 0, 0}},
      {0x00FFFFFF, {255, 255, 255}},
      {0x000000FF, {255, 0, 0}},
      {0x0000FF00, {0, 255, 0}},
      {0x00FF0000, {0, 0, 255}},
      {0x00123456, {0x56, 0x34, 0x12}},
      // Top bytes other than the system-colour mark do not change the colour.
      {0x01123456, {0x56, 0x34, 0x12}},
      {0x1FFFFFFF, {255, 255, 255}},
  };
  // The values here stay below 0x80000000, where the system mark begins; 0x1FFFFFFF has bits set
  // in its top byte but not that one, so it decodes as white.
  for (const auto& c : cases) {
    const DecodedColour decoded = decodeColour(c.value);
    ASSERT_TRUE(std::holds_alternative<Rgb>(decoded)) << std::hex << c.value;
    EXPECT_EQ(std::get<Rgb>(decoded), c.expected) << std::hex << c.value;
  }
}

}  // namespace
}  // namespace kardyl
