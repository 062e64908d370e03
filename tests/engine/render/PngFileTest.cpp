// Screenshots as PNG files: a picture that reads back as written, and a write that fails (a
// full disk) said in one line, with no cut file left behind.

#include "engine/render/PngFile.h"

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <vector>

namespace heft::test {
namespace {

std::vector<std::uint8_t> Pixels(int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i * 40), 100, 200, 255});
    return pixels;
}

TEST(PngFileTest, APictureReadsBackAsWrittenWithTheBottomRowLastWhenBottomUp) {
    TempDir dir;
    const std::vector<std::uint8_t> pixels = Pixels(3, 2);
    ASSERT_TRUE(WritePng(dir.File("shot.png"), 3, 2, pixels, true));
    int w = 0, h = 0, channels = 0;
    stbi_uc* read = stbi_load(dir.File("shot.png").c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // The first row read is the last one given (GL's rows start at the bottom).
    EXPECT_EQ(read[0], pixels[3 * 4]);
    EXPECT_EQ(read[3 * 4], pixels[0]);
    stbi_image_free(read);
}

TEST(PngFileTest, AWriteToAFullDiskIsOneLineNamingTheCause) {
    LogCapture log;
    EXPECT_FALSE(WritePng("/dev/full", 64, 64, Pixels(64, 64), false));
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("screenshot /dev/full: cannot write the file: No space left on device"))
        << log.Lines().front();
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is never removed";
}

} // namespace
} // namespace heft::test
