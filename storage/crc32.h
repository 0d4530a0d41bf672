#pragma once
// CRC-32 as in zip and PNG (polynomial 0xEDB88320), for the checksum that closes a replay.
#include <cstdint>
#include <string_view>

uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);
