#pragma once
// Reads a whole file into memory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The file's bytes, or nothing when it is missing, not a regular file or unreadable.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);
