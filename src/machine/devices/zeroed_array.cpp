/*
 * Backs ZeroedArray with private anonymous pages, which mmap hands over zero-filled; the same byte
 * count must later unmap them.
 */
#include "machine/devices/zeroed_array.h"

#include <sys/mman.h>

#include <new>

namespace pc {

void* MapZeroedPages(size_t size_bytes) {
  void* pages =
      mmap(nullptr, size_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return pages;
}

void UnmapPages(void* pages, size_t size_bytes) {
  munmap(pages, size_bytes);
}

}  // namespace pc
