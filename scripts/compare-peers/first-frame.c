// Starts a program and reports when its window first shows a picture: polls every top-level
// window's on-screen pixels until one of them is no longer a single colour (a cleared or
// unpainted window is one colour; a drawn frame is not). Writes "PID MS WIDTHxHEIGHT WINDOW" to
// OUT_FILE and leaves the program running (in a process group of its own); writes
// "PID -1 0x0 0x0" when nothing showed within the time limit.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int ignore_errors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// 1 when the image holds more than one colour.
static int drawn(XImage* image) {
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < image->height; y += 2)
        for (int x = 0; x < image->width; x += 2)
            if (XGetPixel(image, x, y) != first)
                return 1;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: firstframe LIMIT_MS OUT_FILE PROGRAM [ARG...]\n");
        return 2;
    }
    const double limit = atof(argv[1]);
    FILE* out = fopen(argv[2], "w");
    if (!out) {
        perror(argv[2]);
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "firstframe: no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(d);
    const int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);  // its own group, so the whole tree can be stopped at once
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    while (now_ms() - start < limit) {
        Window r, p, *kids = NULL;
        unsigned int n = 0;
        if (XQueryTree(d, root, &r, &p, &kids, &n)) {
            for (unsigned int i = 0; i < n; ++i) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable)
                    continue;
                if (a.width < 64 || a.height < 64)
                    continue;
                // The part of the window on the screen, read from the screen itself.
                int x0 = a.x < 0 ? 0 : a.x, y0 = a.y < 0 ? 0 : a.y;
                int x1 = a.x + a.width > sw ? sw : a.x + a.width;
                int y1 = a.y + a.height > sh ? sh : a.y + a.height;
                if (x1 - x0 < 16 || y1 - y0 < 16)
                    continue;
                XImage* image = XGetImage(d, root, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
                if (!image)
                    continue;
                const int yes = drawn(image);
                XDestroyImage(image);
                if (yes) {
                    fprintf(out, "%d %.1f %dx%d 0x%lx\n", (int)child, now_ms() - start, a.width, a.height,
                            kids[i]);
                    return 0;
                }
            }
            if (kids)
                XFree(kids);
        }
        usleep(4000);
    }
    fprintf(out, "%d -1 0x0 0x0\n", (int)child);
    return 0;
}
