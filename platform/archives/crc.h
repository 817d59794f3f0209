#pragma once
// The checksums archives carry for their members.
#include <cstdint>
#include <string_view>

namespace archives::internal {

// CRC-32 as ZIP, 7z, ARJ and RAR use it (reflected 0xEDB88320).
uint32_t Crc32(std::string_view data);
// CRC-16 as LHA, ARC and ZOO use it (reflected 0xA001, starting at 0).
uint16_t Crc16(std::string_view data);

}  // namespace archives::internal
