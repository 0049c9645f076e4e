/*
 * Gets zero-filled memory as private anonymous mappings, gives it back, and can fault a range in
 * ahead of a bulk write.
 */
#include "machine/devices/zeroed_array.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace pc {

void* MapZeroedPages(size_t size_bytes) {
  void* pages =
      mmap(nullptr, size_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, not null.
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return pages;
}

void UnmapPages(void* pages, size_t size_bytes) {
  munmap(pages, size_bytes);
}

void PopulateForWriting(std::span<uint8_t> bytes) {
#ifdef MADV_POPULATE_WRITE
  if (bytes.empty()) return;
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<uintptr_t>(bytes.data());
  // madvise needs a page-aligned start, so round down: with 4096-byte pages, 0x12345 becomes
  // 0x12000, and the length grows by 0x345 to keep the same end.
  const uintptr_t first_page = start & ~(page - 1);
  // Refused by kernels before Linux 5.14; the fill then faults the pages in as ever.
  madvise(reinterpret_cast<void*>(first_page), start + bytes.size() - first_page,
          MADV_POPULATE_WRITE);
#else
  static_cast<void>(bytes);
#endif
}

}  // namespace pc
