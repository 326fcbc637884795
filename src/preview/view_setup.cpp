// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/view_setup.h"

#include "preview/projection.h"

#include <GL/gl.h>
#include <GL/glu.h>

// Sets the GL projection and the line and clear state, both of which need a current context.
void setUpProjection(std::int32_t width, std::int32_t height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfViewDegrees, static_cast<double>(width) / static_cast<double>(height), kNearPlane,
                   kFarPlane);
    // Model-view stays selected, so later camera calls leave the projection alone.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void setUpDrawingState() {
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(4.0f);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
}
