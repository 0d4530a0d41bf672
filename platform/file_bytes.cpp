#include "platform/file_bytes.h"

#include <filesystem>
#include <fstream>

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  try {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    char block[16384];
    while (file.read(block, sizeof block) || file.gcount() > 0) {
      bytes.insert(bytes.end(), block, block + file.gcount());
    }
    if (file.bad()) return std::nullopt;
    return bytes;
  } catch (const std::exception&) {
    return std::nullopt;  // the stream library reports some read errors by throwing
  }
}
