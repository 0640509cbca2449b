// Control bytes and backslashes as the tools print them, and read back.
#include <gtest/gtest.h>

#include <string>

#include "files/EscapedBytes.h"

namespace kardyl {
namespace {

TEST(EscapedBytes, ControlBytesAndBackslashesAreWrittenOut) {
  struct Case {
    std::string text, printed;
  };
  // The explicit length of 3 keeps the zero byte inside the text; without it the string would end
  // after "a".
  const Case cases[] = {
      {"plain", "plain"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1B[2J\r\n\x7F", "\\x1B[2J\\x0D\\x0A\\x7F"},
      {"c:\\dir", "c:\\\\dir"},
      {"\xD0\x94\xC3", "\xD0\x94\xC3"},  // bytes from 0x80 up stay
  };
  for (const Case& c : cases) {
    std::string scratch;
    EXPECT_EQ(escapeControlBytes(c.text, scratch), c.printed) << c.printed;
    EXPECT_EQ(unescapeControlBytes(c.printed), c.text) << c.printed;
  }
}

// Comparing the data pointers shows that the result refers to the caller's text and not to a copy
// in scratch, so it must not outlive that text.
TEST(EscapedBytes, TextWithNothingToEscapeIsHandedBackItself) {
  const std::string text = "хата";
  std::string scratch;
  EXPECT_EQ(escapeControlBytes(text, scratch).data(), text.data());
}

TEST(EscapedBytes, OtherBackslashesReadBackAsThemselves) {
  // \x9F stays as it is because bytes from 0x80 up are not escaped when written.
  EXPECT_EQ(unescapeControlBytes("\\n \\x \\x9F \\xZ1 end\\"), "\\n \\x \\x9F \\xZ1 end\\");
}

}  // namespace
}  // namespace kardyl
