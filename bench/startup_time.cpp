// SPDX-License-Identifier: GPL-3.0-or-later
// Milliseconds from entering main to the first swapped picture: of the real
// editor start-up ("editor"), or of a bare GTK window and SDL GL window
// opened the same way and cleared once ("bare"). Run in a working directory
// holding the default animation; scripts/bench-startup alternates the two.
//
// usage: startup_time editor|bare

#include "core/editor.h"
#include "core/startup.h"
#include "core/tick.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

std::chrono::steady_clock::time_point entered;
double toFirstPicture = 0.0;

void pictureSwapped() {
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - entered;
    toFirstPicture = elapsed.count();
    gtk_main_quit();
}

gboolean firstTick(gpointer) {
    tick(nullptr);
    pictureSwapped();
    return FALSE;
}

gboolean firstClear(gpointer) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapBuffers();
    pictureSwapped();
    return FALSE;
}

void openBareWindows(int* argc, char*** argv) {
    gtk_init(argc, argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_size_request(window, 800, 270);
    gtk_window_set_title(GTK_WINDOW(window), "bare");
    gtk_widget_show(window);
    g_idle_add(firstClear, nullptr);

    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_SetVideoMode(800, 600, 32, SDL_OPENGL);
    SDL_WM_SetCaption("bare", nullptr);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
}

}  // namespace

int main(int argc, char** argv) {
    entered = std::chrono::steady_clock::now();
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    if (bare) {
        openBareWindows(&argc, &argv);
        gtk_main();
        SDL_Quit();
    } else {
        char* installationDir = startEditor(&argc, &argv, firstTick);
        gtk_main();
        shutdownEditor(installationDir);
    }
    std::printf("%.2f\n", toFirstPicture);
    return 0;
}
