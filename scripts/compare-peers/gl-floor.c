// What any program pays for its first GL frame here: SDL's window and an OpenGL 3.3 core context
// made as the game makes them (EGL on X11), then a frame of two colours (a clear and a smaller
// clear inside it), drawn again only when an event arrives. Nothing of the game's own.
#include <SDL.h>
#include <SDL_opengl.h>
#include <string.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("gl-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 397,
                                          706, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (window == NULL || SDL_GL_CreateContext(window) == NULL) {
        return 1;
    }
    SDL_Event event;
    memset(&event, 0, sizeof event);
    do {
        if (event.type == SDL_QUIT) {
            return 0;
        }
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(40, 40, 200, 200);
        glClearColor(1.0f, 0.8f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        SDL_GL_SwapWindow(window);
    } while (SDL_WaitEvent(&event));
    return 0;
}
