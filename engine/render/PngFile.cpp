/*
 * Checks that the buffer covers the whole picture, then has stb write it as a four-channel PNG,
 * logging either failure.
 */
#include "engine/render/PngFile.h"

#include "engine/core/Log.h"

#include <stb_image_write.h>

namespace heft {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              bool bottomUp) {
    const int stride = width * 4;
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(stride * height)) {
        Log::Error("screenshot {}: no pixels to write", path);
        return false;
    }
    const std::uint8_t* first = pixels.data();
    int rowStep = stride;
    // A negative step flips the rows without copying: for 2 x 3 pixels it starts at byte 16 and
    // moves back 8 bytes per row.
    if (bottomUp) { // write from the last row upwards
        first += static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1);
        rowStep = -stride;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, first, rowStep)) {
        Log::Error("screenshot {}: cannot write the file", path);
        return false;
    }
    return true;
}

} // namespace heft
