// The allocation functions handed to SDL: every block, large or small, keeps its bytes
// through reallocations across the size where blocks go to their own pages, and blocks of
// malloc's are freed as before.
#include "platform/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool Holds(const void* block, size_t size, uint8_t value) {
  const auto* bytes = static_cast<const uint8_t*>(block);
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] != value) return false;
  return true;
}

TEST(LargeBlocks, BlocksKeepTheirBytesAcrossEverySizeAndAreFreedByTheirOwnKind) {
  LargeBlockFree(std::malloc(64));
  // Sizes below, at and above the large block's size and a page; each grown and shrunk.
  const std::vector<size_t> sizes = {16, 4096, (1u << 20) - 1, 1u << 20, 1900000, 5u << 20};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    auto* block = static_cast<uint8_t*>(LargeBlockAlloc(size));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xA5, size);
    for (size_t next : sizes) {
      SCOPED_TRACE(next);
      auto* moved = static_cast<uint8_t*>(LargeBlockRealloc(block, next));
      ASSERT_NE(moved, nullptr);
      const size_t kept = std::min(size, next);
      EXPECT_TRUE(Holds(moved, kept, 0xA5));
      std::memset(moved, 0xA5, next);
      block = moved;
      size = next;
    }
    LargeBlockFree(block);
  }
  auto* zeroed = static_cast<uint8_t*>(LargeBlockCalloc(3, 1u << 20));
  ASSERT_NE(zeroed, nullptr);
  EXPECT_TRUE(Holds(zeroed, 3u << 20, 0));
  LargeBlockFree(zeroed);
  EXPECT_EQ(LargeBlockCalloc(SIZE_MAX / 2, 4), nullptr);  // the product overflows
  LargeBlockFree(nullptr);
}

TEST(LargeBlocks, AWindowSizedBlockStartsOnALargePageBoundary) {
  const size_t size = 800 * 600 * 4;
  void* block = LargeBlockAlloc(size);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (2u << 20), 0u);
  std::memset(block, 0x5A, size);
  EXPECT_TRUE(Holds(block, size, 0x5A));
  LargeBlockFree(block);
}

}  // namespace
