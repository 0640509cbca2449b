/*
 * Readies the query, results, dictionary and status line in that order, then runs the search for
 * the request's direction.
 */
#include "lookup/LookupRequest.h"

#include <algorithm>

#include "lookup/Texts.h"

namespace kardyl {

LookupOutcome runLookup(DictionaryFile& dictionary, const LookupRequest& request,
                        const RangePolicy& ranges) {
  // Returning before the clear keeps earlier results on an empty query, even when append is false.
  if (request.query.empty()) return {};
  if (!request.append) request.results.clear();
  std::string query(request.query);
  std::erase(query, ' ');
  if (request.handBackQuery) request.handBackQuery(query);
  dictionary.reset();
  request.status.setStatus(texts::kStatusSearching);
  const bool found =
      request.direction == Direction::FromBelarusian
          ? searchFromBelarusian(dictionary, query, request.results, request.status, ranges)
          : searchFromRussian(dictionary, query, request.results, request.status, ranges);
  return {found};
}

}  // namespace kardyl
