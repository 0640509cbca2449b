#include "tools/mzl/DictionaryEncoder.h"

#include <cstdio>

#include "files/Cp1251.h"
#include "lookup/Encoding.h"
#include "tools/mzl/Failure.h"
#include "tools/mzl/TextLines.h"
#include "tools/mzl/Utf8.h"

namespace kardyl::mzl {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kEndOfData = 0x1A;

std::string hex(char32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
  return text;
}

}  // namespace

void DictionaryEncoder::refuse(std::size_t column, std::string_view text) const {
  throw placeFailure(source_, lineNumber_, column, text);
}

std::string DictionaryEncoder::describeByte(unsigned char plain) const {
  return form_ == TextForm::Utf8 ? "U+" + hex(cp1251ToUnicode(plain), 4)
                                 : "byte 0x" + hex(plain, 2);
}

DictionaryEncoder::Plain DictionaryEncoder::toCp1251(std::string_view line) const {
  if (form_ == TextForm::Cp1251) return {std::string(line), 0, {}};
  Cp1251Conversion converted = utf8ToCp1251Strict(line);
  if (converted.badOffset == std::string_view::npos) return {std::move(converted.text), 0, {}};
  const std::size_t column = countCharacters(line.substr(0, converted.badOffset)) + 1;
  return {std::move(converted.text), column,
          converted.broken ? std::string("broken UTF-8")
                           : "U+" + hex(converted.badCharacter, 4) + " is not in CP1251"};
}

void DictionaryEncoder::addLine(std::string_view line) {
  ++lineNumber_;
  if (lineNumber_ == 1 && form_ == TextForm::Utf8 && line.starts_with(kByteOrderMark))
    line.remove_prefix(kByteOrderMark.size());
  // `plain` holds the characters before the first one that has no CP1251 byte, one byte each,
  // so the byte index is the column and the first problem in the line is the one reported.
  const Plain plain = toCp1251(line);
  for (std::size_t i = 0; i < plain.text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(plain.text[i]);
    if (byte == kCarriageReturn) refuse(i + 1, "CR inside a line (lines end with LF or CR LF)");
    if (encodeByte(byte) == kCarriageReturn)
      refuse(i + 1, describeByte(byte) + " cannot be stored: it would be read as a line end");
    if (encodeByte(byte) == kEndOfData)
      refuse(i + 1,
             describeByte(byte) + " cannot be stored: it would be read as the end of the data");
  }
  if (plain.badColumn != 0) refuse(plain.badColumn, plain.problem);
  stored_ = encodeBytes(plain.text);
  out_.write(stored_);
  out_.write("\r\n");
}

std::string encodeText(std::string_view text, TextForm form, std::string_view source) {
  StringOutput out;
  DictionaryEncoder encoder(form, std::string(source), out);
  TextLineSplitter splitter([&](std::string_view line) { encoder.addLine(line); });
  splitter.feed(text);
  splitter.finish();
  return out.text();
}

}  // namespace kardyl::mzl
