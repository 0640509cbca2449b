// The queue that hands out later ranges: in order, never further ahead than allowed, and every
// waiting thread released when it closes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "lookup/RangeQueue.h"

namespace kardyl {
namespace {

TEST(RangeQueue, HandsOutRangesInOrderUpToTheRoomAhead) {
  RangeQueue queue(5, 2);
  EXPECT_EQ(queue.claim(), 0U);
  EXPECT_EQ(queue.claim(), 1U);
  // Range 2 would lie more than two past range 0, not yet taken: the taker gets nothing to do
  // and waits for range 0 to finish.
  queue.finished(0);
  EXPECT_EQ(queue.waitOrClaim(0), std::nullopt);
  queue.taken(0);
  EXPECT_EQ(queue.waitOrClaim(1), 2U);  // range 1 still runs: range 2 may be searched meanwhile
  EXPECT_FALSE(queue.claimIfFree(1));   // already handed out
  queue.finished(1);
  queue.finished(2);
  queue.taken(1);
  queue.taken(2);
  EXPECT_TRUE(queue.claimIfFree(3));  // nobody has it: the taker searches it itself
  queue.taken(3);
  EXPECT_EQ(queue.claim(), 4U);
  EXPECT_EQ(queue.claim(), std::nullopt);  // none left
}

TEST(RangeQueue, AThreadWaitingForRoomGetsItOnceARangeIsTaken) {
  RangeQueue queue(3, 1);
  ASSERT_EQ(queue.claim(), 0U);
  std::atomic<bool> claimed{false};
  std::optional<std::size_t> got;
  std::thread waiting([&] {
    got = queue.claim();
    claimed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(claimed);  // range 1 lies too far ahead while range 0 is not taken
  queue.finished(0);
  queue.taken(0);
  waiting.join();
  EXPECT_EQ(got, 1U);
}

TEST(RangeQueue, ClosingReleasesEveryWaitingThread) {
  RangeQueue queue(4, 1);
  ASSERT_EQ(queue.claim(), 0U);
  std::optional<std::size_t> got = 7;
  std::thread waiting([&] { got = queue.claim(); });
  queue.close();
  waiting.join();
  EXPECT_EQ(got, std::nullopt);
  EXPECT_EQ(queue.claim(), std::nullopt) << "closed: nothing more is handed out";
}

}  // namespace
}  // namespace kardyl
