#include "engine/render/PngFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stb_image_write.h>

namespace heft {

namespace {
struct PngOutput {
    std::FILE* file;
    bool failed = false;

    static void Write(void* context, void* data, int size) {
        auto& out = *static_cast<PngOutput*>(context);
        const auto bytes = static_cast<std::size_t>(size);
        if (!out.failed && std::fwrite(data, 1, bytes, out.file) != bytes) out.failed = true;
    }
};
} // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              bool bottomUp) {
    const int stride = width * 4;
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(stride * height)) {
        Log::Error("screenshot {}: no pixels to write", path);
        return false;
    }
    const std::uint8_t* first = pixels.data();
    int rowStep = stride;
    if (bottomUp) { // write from the last row upwards
        first += static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1);
        rowStep = -stride;
    }
    // Written through our own file, not stbi_write_png, which does not check its writes: a
    // screenshot to a full disk would leave a cut file and say nothing.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error("screenshot {}: cannot write the file: {}", path, std::strerror(errno));
        return false;
    }
    PngOutput out{file};
    const bool encoded =
        stbi_write_png_to_func(&PngOutput::Write, &out, width, height, 4, first, rowStep) != 0;
    const bool written = encoded && !out.failed && std::fflush(file) == 0;
    const int cause = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Log::Error("screenshot {}: cannot write the file: {}", path, std::strerror(written ? errno : cause));
        std::error_code ec; // a cut picture would pass for a picture (a device stays, /dev/full)
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

} // namespace heft
