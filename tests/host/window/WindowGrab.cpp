// window_grab: what the X screen really shows of the game's window, for the window scripts
// of this folder (run under Xvfb, where no window manager grants full screen).
//
//     window_grab box            the game window's geometry and the box of its lit pixels:
//                                "window W H content X0 Y0 X1 Y1" (window coordinates)
//     window_grab resize W H     resizes the game window as a window manager would
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The first mapped top-level window: the game is the only client on the test's screen.
Window gameWindow(Display* display)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned i = count; i-- > 0 && !found;) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
                && attributes.width > 1 && attributes.height > 1)
                found = children[i];
        }
        XFree(children);
    }
    return found;
}

int printBox(Display* display, Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* image =
        XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "window_grab: cannot read the window\n");
        return 1;
    }
    int x0 = attributes.width, y0 = attributes.height, x1 = -1, y1 = -1;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Letterbox bars are black; the board's darkest art is still brighter than this.
            if (((pixel >> 16) & 255) + ((pixel >> 8) & 255) + (pixel & 255) > 24) {
                x0 = x < x0 ? x : x0;
                y0 = y < y0 ? y : y0;
                x1 = x > x1 ? x : x1;
                y1 = y > y1 ? y : y1;
            }
        }
    }
    XDestroyImage(image);
    std::printf("window %d %d content %d %d %d %d\n", attributes.width, attributes.height, x0, y0, x1, y1);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_grab: no display\n");
        return 1;
    }
    Window window = gameWindow(display);
    if (!window) {
        std::fprintf(stderr, "window_grab: no window shows\n");
        return 1;
    }
    int result = 2;
    if (argc == 2 && std::strcmp(argv[1], "box") == 0) {
        result = printBox(display, window);
    } else if (argc == 4 && std::strcmp(argv[1], "resize") == 0) {
        XResizeWindow(display, window, unsigned(std::atoi(argv[2])), unsigned(std::atoi(argv[3])));
        XSync(display, False);
        result = 0;
    } else {
        std::fprintf(stderr, "usage: window_grab box | resize W H\n");
    }
    XCloseDisplay(display);
    return result;
}
