// Arrays placed against an inaccessible page, so that a kernel reading or writing one element
// outside [0, len) faults. AgainstEnd puts the last element just before a no-access page,
// AgainstStart the first element just after one; the rest of the accessible pages is filled
// with a canary pattern that slack_intact() checks for stray writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qxtest {

enum class Place { AgainstEnd, AgainstStart };

class GuardedBytes {
 public:
  GuardedBytes(std::size_t bytes, Place place);
  ~GuardedBytes();
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;

  void* data() const { return data_; }
  std::size_t bytes() const { return bytes_; }
  // True when no byte of the accessible pages outside the array was changed.
  bool slack_intact() const;

 private:
  unsigned char* base_ = nullptr;   // start of the whole mapping
  unsigned char* inner_ = nullptr;  // first accessible page
  std::size_t inner_bytes_ = 0;
  std::size_t total_ = 0;
  unsigned char* data_ = nullptr;
  std::size_t bytes_ = 0;
};

template <class T>
class GuardedArray {
 public:
  GuardedArray(std::size_t n, Place place) : mem_(n * sizeof(T), place), n_(n) {}
  T* data() const { return static_cast<T*>(mem_.data()); }
  std::size_t size() const { return n_; }
  T& operator[](std::size_t i) const { return data()[i]; }
  bool slack_intact() const { return mem_.slack_intact(); }

 private:
  GuardedBytes mem_;
  std::size_t n_;
};

inline constexpr unsigned char kCanary = 0xa5;

}  // namespace qxtest
