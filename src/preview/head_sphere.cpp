// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/head_sphere.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

namespace {

struct CachedSphere {
    double radius;
    GLuint list;
};

// Per thread: display lists belong to the context current on the thread
// that made them, and an export draws on a thread of its own.
thread_local std::vector<CachedSphere> cachedSpheres;

}  // namespace

void drawSolidSphere(double radius) {
    for (const CachedSphere& sphere : cachedSpheres) {
        if (sphere.radius == radius) {
            glCallList(sphere.list);
            return;
        }
    }
    const GLuint list = glGenLists(1);
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricNormals(quadric, GLU_SMOOTH);
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    gluSphere(quadric, radius, 16, 16);
    glEndList();
    gluDeleteQuadric(quadric);
    cachedSpheres.push_back({radius, list});
}

void forgetSolidSpheres() { cachedSpheres.clear(); }
