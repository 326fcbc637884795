// SPDX-License-Identifier: GPL-3.0-or-later
/* grab_picture <x> <y> <width> <height>: writes that part of the screen as a
 * binary PPM on standard output, read back from the X server. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>

// Fetches the requested rectangle of the root window in one piece, then writes a text header and
// three bytes per pixel, row by row from the top. Wrong usage ends with 2, a display or picture
// that cannot be had with 1, both before anything reaches standard output.
int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: grab_picture <x> <y> <width> <height>\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "grab_picture: cannot open the display\n");
        return 1;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const unsigned width = (unsigned)atoi(argv[3]), height = (unsigned)atoi(argv[4]);
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    if (image == NULL) {
        fprintf(stderr, "grab_picture: cannot read the screen\n");
        XCloseDisplay(display);
        return 1;
    }
    printf("P6\n%u %u\n255\n", width, height);
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, (int)column, (int)row);
            // The fixed shifts expect eight bits per colour with red highest: 0x336699 is written
            // as 0x33, 0x66, 0x99.
            putchar((int)((pixel & image->red_mask) >> 16));
            putchar((int)((pixel & image->green_mask) >> 8));
            putchar((int)(pixel & image->blue_mask));
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
