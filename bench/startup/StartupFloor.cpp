// heft-startup-floor: the floor of `heft --bench startup`. A bare SDL2 + OpenGL ES 3 program that
// opens the window the game opens (the same attributes and size), clears it, swaps, prints
// "first frame" on stdout and ends: what no game can start faster than on this machine.
//
//   heft-startup-floor [--window WxH]      (default 540x960; SDL_VIDEODRIVER=offscreen works)

#include <GLES3/gl3.h>
#include <SDL.h>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    int width = 540, height = 960;
    if (argc == 3 && std::strcmp(argv[1], "--window") == 0 &&
        std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "heft-startup-floor: --window wants WIDTHxHEIGHT\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "heft-startup-floor: cannot start video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("heft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "heft-startup-floor: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    std::printf("first frame\n");
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
