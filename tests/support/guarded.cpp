/*
 * Places a test buffer between two inaccessible pages, so an access that runs into either page
 * faults at once. The rest of the accessible pages is filled with a canary, which slack_intact
 * checks afterwards for stray writes that did not fault.
 */
#include "support/guarded.h"

#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace qxtest {

namespace {
constexpr std::size_t kPage = 4096;

void* map_pages(std::size_t bytes) {
#if defined(_WIN32)
  return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
#endif
}
void protect_none(void* p, std::size_t bytes) {
#if defined(_WIN32)
  DWORD old;
  VirtualProtect(p, bytes, PAGE_NOACCESS, &old);
#else
  mprotect(p, bytes, PROT_NONE);
#endif
}
void unmap_pages(void* p, std::size_t bytes) {
#if defined(_WIN32)
  (void)bytes;
  VirtualFree(p, 0, MEM_RELEASE);
#else
  munmap(p, bytes);
#endif
}
}  // namespace

GuardedBytes::GuardedBytes(std::size_t bytes, Place place) : bytes_(bytes) {
  // Rounds up to whole pages: 308 bytes take 4096, and AgainstEnd then starts the data at offset
  // 3788, its last byte touching the guard page.
  inner_bytes_ = (bytes + kPage - 1) / kPage * kPage;
  if (inner_bytes_ == 0) inner_bytes_ = kPage;
  total_ = inner_bytes_ + 2 * kPage;
  base_ = static_cast<unsigned char*>(map_pages(total_));
  if (base_ == nullptr) std::abort();
  inner_ = base_ + kPage;
  protect_none(base_, kPage);
  protect_none(inner_ + inner_bytes_, kPage);
  std::memset(inner_, kCanary, inner_bytes_);
  data_ = place == Place::AgainstEnd ? inner_ + inner_bytes_ - bytes : inner_;
}

GuardedBytes::~GuardedBytes() { unmap_pages(base_, total_); }

// Detects only writes that changed a canary byte; stray reads within the slack go unnoticed.
bool GuardedBytes::slack_intact() const {
  for (unsigned char* p = inner_; p < inner_ + inner_bytes_; ++p) {
    if (p >= data_ && p < data_ + bytes_) continue;
    if (*p != kCanary) return false;
  }
  return true;
}

}  // namespace qxtest
