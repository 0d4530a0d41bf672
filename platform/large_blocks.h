#pragma once
// SDL's memory for large blocks (the pixels of big pictures and surfaces) on pages of
// 2 MiB where the system offers them: a full-window picture copied every frame then
// costs one address translation instead of hundreds, which on a virtual machine halves
// the copy. Smaller blocks go to malloc as before.

#include <cstddef>

// Hands SDL the functions below. Blocks SDL allocated before are malloc's, and are freed
// by free as before.
void UseLargePagesForSdlBlocks();

// malloc, calloc, realloc and free, with blocks of 1 MiB and more on their own mapping,
// starting on a 2 MiB boundary. Free takes any block of malloc's as well.
void* LargeBlockAlloc(size_t size);
void* LargeBlockCalloc(size_t count, size_t size);
void* LargeBlockRealloc(void* block, size_t size);
void LargeBlockFree(void* block);
