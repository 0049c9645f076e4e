#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace pc {

// Maps `size_bytes` of zero-filled memory straight from the system, whose pages become
// resident only as they are first written; throws std::bad_alloc when there is none.
void* MapZeroedPages(size_t size_bytes);
void UnmapPages(void* pages, size_t size_bytes);
// Makes the pages of `bytes` resident and writable in one call, where the system can, for a
// range about to be written whole: each page would otherwise cost a fault of its own, and two
// where it is read before it is written. Where the system cannot, the pages come in as they
// are touched.
void PopulateForWriting(std::span<uint8_t> bytes);

// A fixed array of zeroes that costs no resident memory for the parts nobody writes: most of a
// PC's address space and of the VGA's planes stay untouched in a text-mode program.
template <typename T, size_t N>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                "zero bytes must be a valid T");

 public:
  ZeroedArray() : elements_(static_cast<T*>(MapZeroedPages(kSizeBytes))) {}
  ~ZeroedArray() { UnmapPages(elements_, kSizeBytes); }
  ZeroedArray(const ZeroedArray&) = delete;
  ZeroedArray& operator=(const ZeroedArray&) = delete;

  T& operator[](size_t index) { return elements_[index]; }
  const T& operator[](size_t index) const { return elements_[index]; }
  static constexpr size_t size() { return N; }

 private:
  static constexpr size_t kSizeBytes = sizeof(T) * N;
  T* elements_;  // owned; kSizeBytes mapped
};

}  // namespace pc
