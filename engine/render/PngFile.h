#pragma once
// Writes RGBA8 pixels as a PNG file (screenshots).

#include <cstdint>
#include <string>
#include <vector>

namespace heft {

// `pixels` are rows of width * 4 bytes, bottom row first (as GL reads them) when
// `bottomUp`. Logs and returns false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              bool bottomUp);

} // namespace heft
