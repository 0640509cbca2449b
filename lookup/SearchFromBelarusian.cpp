#include <cstring>

#include "files/Error.h"
#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "lookup/Texts.h"

namespace kardyl {

bool searchFromBelarusian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                          StatusLine& status) {
  // Lines are compared in their stored form: the shift is one-to-one, so equal stored bytes
  // mean equal text, and only the query needs shifting.
  const std::string stored = encodeBytes(query);
  // The current line starts out as the query itself.
  bool currentIsEmpty = query.empty();
  for (;;) {
    if (dictionary.eof()) {
      if (currentIsEmpty) results.addLine(texts::kNotFound);
      status.setStatus(texts::kStatusDone);
      return false;
    }
    const RawLine line = dictionary.readRawLine();
    currentIsEmpty = line.empty();
    if (!line.overlong && line.size == stored.size() &&
        std::memcmp(line.data, stored.data(), stored.size()) == 0)
      break;
  }
  for (;;) {
    const RawLine translation = dictionary.readRawLine();
    if (translation.empty()) {
      status.setStatus(texts::kStatusDone);
      results.addLine("");
      return true;
    }
    if (translation.overlong) throw Error(texts::kLineTooLong);
    results.addLine(cleanTranslationLine(decodeBytes(translation.view())));
  }
}

}  // namespace kardyl
