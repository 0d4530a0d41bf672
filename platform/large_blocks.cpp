#include "platform/large_blocks.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

constexpr size_t kLargePage = size_t{2} << 20;
// Blocks from this size on are worth a page of their own: a 800 x 600 picture is 1.9 MB.
constexpr size_t kLargeBlock = size_t{1} << 20;

// Both outlive every free, also those made by other objects' destructors at exit.
std::mutex& Lock() {
  static auto* lock = new std::mutex;
  return *lock;
}
// Each large block and the bytes mapped for it.
std::unordered_map<void*, size_t>& Blocks() {
  static auto* blocks = new std::unordered_map<void*, size_t>;
  return *blocks;
}

void* MapLarge(size_t size) {
  const size_t mapped = (size + kLargePage - 1) / kLargePage * kLargePage;
  // Mapped with room to start on a page boundary; the rest is given back at once.
  void* start = mmap(nullptr, mapped + kLargePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) return nullptr;
  const auto address = reinterpret_cast<uintptr_t>(start);
  const uintptr_t aligned = (address + kLargePage - 1) / kLargePage * kLargePage;
  if (aligned > address) munmap(start, aligned - address);
  const uintptr_t end = address + mapped + kLargePage;
  if (end > aligned + mapped)
    munmap(reinterpret_cast<void*>(aligned + mapped), end - aligned - mapped);
  void* block = reinterpret_cast<void*>(aligned);
  madvise(block, mapped, MADV_HUGEPAGE);  // a hint: without it the block still works
  std::lock_guard guard(Lock());
  Blocks()[block] = mapped;
  return block;
}

// The mapped size of a large block, 0 for any other.
size_t LargeSize(void* block) {
  if (!block) return 0;
  std::lock_guard guard(Lock());
  const auto found = Blocks().find(block);
  return found == Blocks().end() ? 0 : found->second;
}

}  // namespace

void LargeBlockFree(void* block) {
  size_t mapped = 0;
  if (block) {
    std::lock_guard guard(Lock());
    const auto found = Blocks().find(block);
    if (found != Blocks().end()) {
      mapped = found->second;
      Blocks().erase(found);
    }
  }
  if (mapped)
    munmap(block, mapped);
  else
    std::free(block);
}

void* LargeBlockAlloc(size_t size) {
  if (size >= kLargeBlock)
    if (void* block = MapLarge(size)) return block;
  return std::malloc(size);
}

void* LargeBlockCalloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  // Fresh anonymous pages are zeroed already.
  if (count * size >= kLargeBlock)
    if (void* block = MapLarge(count * size)) return block;
  return std::calloc(count, size);
}

void* LargeBlockRealloc(void* block, size_t size) {
  const size_t mapped = LargeSize(block);
  if (!mapped && size < kLargeBlock) return std::realloc(block, size);
  if (mapped && size <= mapped && size >= kLargeBlock) return block;
  void* moved = LargeBlockAlloc(size);
  if (!moved) return nullptr;
  if (block) {
    const size_t old = mapped ? mapped : malloc_usable_size(block);
    std::memcpy(moved, block, std::min(old, size));
    LargeBlockFree(block);
  }
  return moved;
}

void UseLargePagesForSdlBlocks() {
  SDL_SetMemoryFunctions(&LargeBlockAlloc, &LargeBlockCalloc, &LargeBlockRealloc, &LargeBlockFree);
}
