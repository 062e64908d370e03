// The window opens an OpenGL ES 3 context without a display through SDL's offscreen driver.

#include "engine/platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace heft::test {

TEST(WindowTest, OffscreenContextClearsToTheRequestedColour) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window window;
    ASSERT_TRUE(window.Open({.title = "test", .width = 64, .height = 64, .vsync = false, .hidden = true}));
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    EXPECT_EQ(w, 64);
    glViewport(0, 0, w, h);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    window.Close();
    SDL_Quit();
}

} // namespace heft::test
