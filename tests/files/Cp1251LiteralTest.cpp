#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "files/Cp1251.h"
#include "files/Cp1251Literal.h"

namespace kardyl {
namespace {

// The conversion happens while compiling: these hold before any test runs.
static_assert(sizeof(cp1251<u8"Кардыль">) == 8);
static_assert(cp1251<u8"Кардыль">[0] == '\xCA' && cp1251<u8"Кардыль">[6] == '\xFC');
static_assert(cp1251<u8"Кардыль">[7] == '\0');
static_assert(sizeof(cp1251<u8"">) == 1);
static_assert(std::string_view(cp1251<u8"Ok (*.mzl)">) == "Ok (*.mzl)");

// The same text is one object, however often it is written.
static_assert(&cp1251<u8"Ўў"> == &cp1251<u8"Ўў">);

TEST(Cp1251Literal, GivesTheBytesTheRunningConversionGives) {
  // Every letter of both alphabets, the signs the program's texts use, and the edge bytes.
  constexpr std::string_view kUtf8 =
      "АБВГДЕЁЖЗІЙКЛМНОПРСТУЎФХЦЧШЫЬЭЮЯ абвгдеёжзійклмнопрстуўфхцчшыьэюя ИЩЪиъщ "
      "ҐґЄєЇїЈј «»–—…№€ \"!?.:,\x7F";
  const Utf8Conversion expected = utf8ToCp1251(kUtf8);
  ASSERT_TRUE(expected.ok);
  const std::string got = cp1251<
      u8"АБВГДЕЁЖЗІЙКЛМНОПРСТУЎФХЦЧШЫЬЭЮЯ абвгдеёжзійклмнопрстуўфхцчшыьэюя ИЩЪиъщ "
      u8"ҐґЄєЇїЈј «»–—…№€ \"!?.:,\x7F">;
  EXPECT_EQ(got, expected.text);
  EXPECT_EQ(got.size(), 97u);
}

}  // namespace
}  // namespace kardyl
