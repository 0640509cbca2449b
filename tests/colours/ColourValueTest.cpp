#include <gtest/gtest.h>

#include "colours/ColourValue.h"
#include "tests/support/CaseName.h"

namespace kardyl {
namespace {

struct SystemCase {
  const char* name;
  std::uint32_t value;
  SystemColour expected;
  friend void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }
};

class SystemColours : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemColours, NameTheDesktopColourOfTheirIndex) {
  const DecodedColour decoded = decodeColour(static_cast<ColourValue>(GetParam().value));
  ASSERT_TRUE(std::holds_alternative<SystemColour>(decoded));
  EXPECT_EQ(std::get<SystemColour>(decoded), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemColours,
    ::testing::Values(SystemCase{"scroll_bar", 0x80000000u, SystemColour::ScrollBar},
                      SystemCase{"window", 0x80000005u, SystemColour::Window},
                      SystemCase{"window_text", 0x80000008u, SystemColour::WindowText},
                      SystemCase{"highlight", 0x8000000Du, SystemColour::Highlight},
                      SystemCase{"button_face", 0x8000000Fu, SystemColour::ButtonFace},
                      SystemCase{"button_text", 0x80000012u, SystemColour::ButtonText},
                      SystemCase{"info_background", 0x80000018u, SystemColour::InfoBackground},
                      SystemCase{"hot_light", 0x8000001Au, SystemColour::HotLight},
                      SystemCase{"menu_bar", 0x8000001Eu, SystemColour::MenuBar},
                      // Only the low byte counts once the top bit is set.
                      SystemCase{"middle_bytes_ignored", 0x80FFFF08u, SystemColour::WindowText},
                      SystemCase{"other_top_byte", 0xFF00000Fu, SystemColour::ButtonFace}),
    testing::CaseName());

TEST(ColourValue, EveryIndexUpToThirtyButTwentyFiveNamesAColourInOrder) {
  for (unsigned i = 0; i <= 30; ++i) {
    const auto colour = systemColourAt(i);
    if (i == 25) {
      EXPECT_FALSE(colour);
      continue;
    }
    ASSERT_TRUE(colour) << i;
    EXPECT_EQ(static_cast<unsigned>(*colour), i);
  }
  EXPECT_FALSE(systemColourAt(31));
  EXPECT_FALSE(systemColourAt(255));
}

TEST(ColourValue, SystemIndexWithoutAColourIsBlack) {
  for (const std::uint32_t value : {0x80000019u, 0x8000001Fu, 0x800000FFu}) {
    const DecodedColour decoded = decodeColour(static_cast<ColourValue>(value));
    ASSERT_TRUE(std::holds_alternative<Rgb>(decoded)) << std::hex << value;
    EXPECT_EQ(std::get<Rgb>(decoded), Rgb{});
  }
}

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
  for (const auto& c : cases) {
    const DecodedColour decoded = decodeColour(c.value);
    ASSERT_TRUE(std::holds_alternative<Rgb>(decoded)) << std::hex << c.value;
    EXPECT_EQ(std::get<Rgb>(decoded), c.expected) << std::hex << c.value;
  }
}

}  // namespace
}  // namespace kardyl
