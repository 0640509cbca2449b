#include "lookup/RangePlan.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

#include "files/LineRules.h"

namespace kardyl {

namespace {

// Below this many bytes a range costs more to start on a thread than it saves.
constexpr std::uint64_t kLeastRangeBytes = std::uint64_t{4} << 20;
// About this many bytes a range: small enough that no thread waits long for another at the end,
// large enough that finding the range starts costs little.
constexpr std::uint64_t kRangeBytes = std::uint64_t{6} << 20;
constexpr std::uint64_t kMostRanges = 64;
constexpr unsigned kMostThreads = 4;
// How far past a cutting place its range start is looked for: a few lines are nearly always
// enough, so a small window is read first, and the whole one only when that finds no start.
constexpr std::size_t kFirstWindowBytes = std::size_t{4} << 10;
constexpr std::size_t kWindowBytes = std::size_t{64} << 10;
constexpr RangeRoom kRoomOfAll{std::size_t{6} << 20, 100'000};

unsigned processors() noexcept {
  return std::min(std::thread::hardware_concurrency(), kMostThreads);
}

std::vector<std::uint64_t> placesByProcessors(std::uint64_t size) {
  if (processors() < 2 || size < 2 * kLeastRangeBytes) return {};
  const std::uint64_t parts = std::clamp<std::uint64_t>(size / kRangeBytes, 2, kMostRanges);
  std::vector<std::uint64_t> places;
  for (std::uint64_t k = 1; k < parts; ++k) places.push_back(size / parts * k);
  return places;
}

// The start of the line after the CR at `lineEnd` in [from, to), or nullptr when it is not
// known inside the window.
const unsigned char* startAfter(const unsigned char* lineEnd, const unsigned char* to) {
  if (lineEnd + 1 >= to) return nullptr;
  const unsigned char* next = lines::lineAfter(lineEnd, to);
  return next < to ? next : nullptr;
}

const unsigned char* findLineEnd(const unsigned char* from, const unsigned char* to) {
  return static_cast<const unsigned char*>(
      std::memchr(from, lines::kCarriageReturn, static_cast<std::size_t>(to - from)));
}

// The first range start in the window, or nullptr. The window's first byte may lie inside a
// line, so the first line start known for sure is the one after its first CR.
const unsigned char* rangeStartIn(const unsigned char* from, const unsigned char* to,
                                  RangeStart rule) {
  const unsigned char* end = findLineEnd(from, to);
  if (end == nullptr) return nullptr;
  const unsigned char* line = startAfter(end, to);
  if (rule == RangeStart::AnyLine) return line;
  while (line != nullptr) {
    if (*line == lines::kCarriageReturn) return startAfter(line, to);
    end = findLineEnd(line, to);
    if (end == nullptr) return nullptr;
    line = startAfter(end, to);
  }
  return nullptr;
}

}  // namespace

std::vector<std::uint64_t> rangeStarts(const TextFile& file, RangeStart rule,
                                       const RangePolicy& policy) {
  const std::uint64_t size = file.fileSize();
  const std::vector<std::uint64_t> places =
      policy.chosen ? policy.chosen->places : placesByProcessors(size);
  if (places.empty()) return {};
  std::vector<std::uint64_t> starts;
  const auto window = std::make_unique<unsigned char[]>(kWindowBytes);
  for (const std::uint64_t place : places) {
    if (place >= size || (!starts.empty() && place < starts.back())) continue;
    const unsigned char* start = nullptr;
    for (const std::size_t room : {kFirstWindowBytes, kWindowBytes}) {
      const std::size_t got = file.readAt(place, window.get(), room);
      start = rangeStartIn(window.get(), window.get() + got, rule);
      if (start != nullptr || got < room) break;
    }
    if (start == nullptr) continue;
    const std::uint64_t at = place + static_cast<std::uint64_t>(start - window.get());
    if (starts.empty() || at > starts.back()) starts.push_back(at);
  }
  return starts;
}

RangeCrew rangeCrew(std::size_t laterRanges, const RangePolicy& policy) noexcept {
  const auto& chosen = policy.chosen;
  const unsigned threads = chosen ? chosen->threads : std::max(processors(), 2U) - 1;
  // Two ranges a thread: one being searched, one searched and waiting to be taken.
  const std::size_t ahead =
      std::min<std::size_t>(2 * (threads + 1), std::max<std::size_t>(laterRanges, 1));
  if (chosen) return {threads, ahead, chosen->room};
  return {threads, ahead, {kRoomOfAll.bytes / ahead, kRoomOfAll.lines / ahead}};
}

RangePolicy RangePolicy::cutNear(std::vector<std::uint64_t> places, RangeRoom room,
                                 unsigned threads) {
  std::sort(places.begin(), places.end());
  return {Chosen{std::move(places), room, threads}};
}

}  // namespace kardyl
