#include "files/MappedWindow.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace kardyl {

namespace {

// The windows mapped at any one time, for the SIGBUS handler to recognise its own faults. The
// handler only reads the slots and sets a flag, all lock-free.
struct GuardSlot {
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> lost{false};
  std::atomic<bool> taken{false};
};
constexpr int kGuardSlots = 256;
GuardSlot guardSlots[kGuardSlots];

struct sigaction previousBusAction {};

std::size_t pageSize() noexcept {
  static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

// A read of a mapped page beyond the end of a file that shrank faults with SIGBUS. For a fault
// inside a guarded window, the rest of the window is replaced by zero pages, the window is
// marked and the read goes on; the reader fails the look-up at its next check. Any other SIGBUS
// gets what it would have got without this handler.
void onBusError(int signal, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (GuardSlot& slot : guardSlots) {
    const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
    if (begin == 0 || address < begin || address >= end) continue;
    const std::uintptr_t page = address & ~(std::uintptr_t{pageSize()} - 1);
    const int savedErrno = errno;
    void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    errno = savedErrno;
    if (zeros == MAP_FAILED) break;
    slot.lost.store(true, std::memory_order_release);
    return;
  }
  if ((previousBusAction.sa_flags & SA_SIGINFO) != 0 && previousBusAction.sa_sigaction != nullptr) {
    previousBusAction.sa_sigaction(signal, info, context);
    return;
  }
  if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
    previousBusAction.sa_handler(signal);
    return;
  }
  // Blocked while this handler runs, the signal kills the process as soon as it returns.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void installGuard() noexcept {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &previousBusAction);
  });
}

int takeSlot(std::uintptr_t begin, std::uintptr_t end) noexcept {
  for (int i = 0; i < kGuardSlots; ++i) {
    GuardSlot& slot = guardSlots[i];
    if (slot.taken.exchange(true, std::memory_order_acq_rel)) continue;
    slot.lost.store(false, std::memory_order_relaxed);
    slot.end.store(end, std::memory_order_release);
    slot.begin.store(begin, std::memory_order_release);
    return i;
  }
  return -1;
}

void freeSlot(int i) noexcept {
  GuardSlot& slot = guardSlots[i];
  slot.begin.store(0, std::memory_order_release);
  slot.end.store(0, std::memory_order_release);
  slot.taken.store(false, std::memory_order_release);
}

}  // namespace

const unsigned char* MappedWindow::map(int fd, std::uint64_t offset, std::size_t bytes,
                                       std::uint64_t fileSize, std::size_t slack) noexcept {
  unmap();
  installGuard();
  const std::uint64_t page = pageSize();
  const std::uint64_t start = offset & ~(page - 1);
  const std::size_t lead = static_cast<std::size_t>(offset - start);
  const auto roundUp = [page](std::uint64_t n) { return (n + page - 1) & ~(page - 1); };
  const auto length = static_cast<std::size_t>(roundUp(lead + bytes + slack));
  // Zero pages first, then the file over them as far as it reaches: the bytes after the file's
  // end read as zeros, never as a fault.
  void* area = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  const std::uint64_t inFile = roundUp(fileSize > start ? fileSize - start : 0);
  const auto fileLength = static_cast<std::size_t>(inFile < length ? inFile : length);
  if (fileLength != 0 && ::mmap(area, fileLength, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE,
                                fd, static_cast<off_t>(start)) == MAP_FAILED) {
    const int error = errno;
    ::munmap(area, length);
    errno = error;
    return nullptr;
  }
  const auto begin = reinterpret_cast<std::uintptr_t>(area);
  guard_ = takeSlot(begin, begin + length);
  if (guard_ < 0) {
    // Unguarded, a shrinking file would kill the process: refuse instead.
    ::munmap(area, length);
    errno = ENOMEM;
    return nullptr;
  }
  base_ = static_cast<unsigned char*>(area);
  length_ = length;
  return base_ + lead;
}

void MappedWindow::unmap() noexcept {
  if (base_ == nullptr) return;
  if (guard_ >= 0) freeSlot(guard_);
  guard_ = -1;
  ::munmap(base_, length_);
  base_ = nullptr;
  length_ = 0;
}

bool MappedWindow::lostPages() const noexcept {
  return guard_ >= 0 && guardSlots[guard_].lost.load(std::memory_order_acquire);
}

}  // namespace kardyl
