// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/offscreen_renderer.h"

#include "preview/gl_driver_pin.h"
#include "preview/head_sphere.h"
#include "preview/scene.h"
#include "preview/view_setup.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The pbuffer only makes the context current: the framebuffer object holds
// the pictures.
const EGLint kConfigAttributes[] = {
    EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
    EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
    EGL_NONE,
};

// Client extensions are asked for without a display, as they tell how one may be opened. EGL
// answers null when it does not support the query.
bool hasClientExtension(const char* name) {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions == nullptr) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + length, name)) {
        // Accepts whole words only, since one extension's name can begin another's:
        // "EGL_EXT_platform" must not match inside "EGL_EXT_platform_base". After a partial match
        // the search goes on behind it.
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

// What Mesa's llvmpipe takes to make a context besides its threads: its
// libraries (LLVM among them) and their data, measured at about 330 MiB.
constexpr double kContextBytes = 384.0 * 1024 * 1024;
// A thread's stack when RLIMIT_STACK sets none, as glibc makes it.
constexpr double kUnlimitedStackBytes = 32.0 * 1024 * 1024;
// Per pixel: the colour and depth buffers, the picture read back twice, and
// what the GIF encoder keeps of it.
constexpr double kBytesPerPixel = 24.0;

int refuseForMemory(std::int32_t width, std::int32_t height, Outcome* status) {
    return status->failWith(kExportNoMemoryForPicture, width, height);
}

// Whether `bytes` more of the address space can be had now: an address-space
// limit (ulimit -v) counts every mapping, reserved or used.
bool roomFor(double bytes) {
    if (bytes >= double(SIZE_MAX / 2)) return false;
    void* probe = ::mmap(nullptr, std::size_t(bytes), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) return false;
    ::munmap(probe, std::size_t(bytes));
    return true;
}

// Mesa does not survive running out of address space while it makes a
// context (it crashes), so the room it takes is looked for first: its own
// and one drawing thread's stack per processor.
double contextBytes() {
    rlimit stack{};
    const double stackBytes = ::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY
                                  ? double(stack.rlim_cur)
                                  : kUnlimitedStackBytes;
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    return kContextBytes + double(processors > 0 ? processors : 1) * stackBytes;
}

// What drawing shows of an exported picture: the camera and the box, with no
// limb marked and no editing aid. The box is each pose's own, set as the
// pose is drawn.
SceneView sceneViewOf(const ExportView& view) {
    SceneView scene;
    scene.yaw = view.yaw;
    scene.pitch = view.pitch;
    scene.cameraDistance = view.distance;
    // Highlighting is an editing aid: an exported figure is black throughout.
    scene.selectedLimb = -1;
    scene.showEnvironment = view.environment;
    return scene;
}

}  // namespace

int OffscreenRenderer::open(std::int32_t wantedWidth, std::int32_t wantedHeight, Outcome* status) {
    close();
    if (!roomFor(contextBytes())) {
        return refuseForMemory(wantedWidth, wantedHeight, status);
    }
    if (!hasClientExtension("EGL_MESA_platform_surfaceless") || !hasClientExtension("EGL_EXT_platform_base")) {
        return status->fail(kExportNoSurfacelessEgl);
    }
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay eglDisplay =
        getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                           : EGL_NO_DISPLAY;
    if (eglDisplay == EGL_NO_DISPLAY || !eglInitialize(eglDisplay, nullptr, nullptr)) {
        return status->failOn(kExportEglDisplayFailed, std::string(), eglGetError());
    }
    display = eglDisplay;
    pinLoadedLibraries();
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(eglDisplay, kConfigAttributes, &config, 1, &configs) ||
        configs < 1) {
        const EGLint error = eglGetError();
        close();
        return status->failOn(kExportEglConfigFailed, std::string(), error);
    }
    // The pictures are drawn into a framebuffer object, as the preview's are
    // (sdl12-compat draws into one of its own): drawn into the pbuffer
    // itself, anti-aliased edges come out a shade different.
    const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(eglDisplay, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        const EGLint error = eglGetError();
        close();
        return status->failOn(kExportEglSurfaceFailed, std::string(), error);
    }
    // No version asked for: a compatibility profile, for immediate mode and
    // display lists.
    context = eglCreateContext(eglDisplay, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(eglDisplay, surface, surface, context)) {
        const EGLint error = eglGetError();
        close();
        return status->failOn(kExportEglContextFailed, std::string(), error);
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    GLint viewport[2] = {};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    const GLint widest = std::min(largest, viewport[0]);
    const GLint highest = std::min(largest, viewport[1]);
    if (wantedWidth < 1 || wantedHeight < 1 || wantedWidth > widest || wantedHeight > highest) {
        close();
        return status->failWith(kExportPictureSizeOutOfRange, wantedWidth, wantedHeight, widest, highest);
    }
    if (!roomFor(kBytesPerPixel * double(wantedWidth) * double(wantedHeight))) {
        close();
        return refuseForMemory(wantedWidth, wantedHeight, status);
    }
    // The preview's buffers: 8 bits per colour and alpha, 24 of depth.
    GLuint buffers[2] = {};
    glGenRenderbuffers(2, buffers);
    colourBuffer = buffers[0];
    depthBuffer = buffers[1];
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, wantedWidth, wantedHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, wantedWidth, wantedHeight);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    framebuffer = fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    const bool outOfMemory = glGetError() == GL_OUT_OF_MEMORY;
    if (outOfMemory || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        close();
        if (outOfMemory) return refuseForMemory(wantedWidth, wantedHeight, status);
        return status->fail(kExportFramebufferIncomplete);
    }
    width = wantedWidth;
    height = wantedHeight;
    forgetSolidSpheres();
    setUpProjection(width, height);
    setUpDrawingState();
    return 0;
}

// Undoes open() from any stage and may be called repeatedly. OpenGL objects go first, while their
// context is current, then the context, the surface and the display.
void OffscreenRenderer::close() {
    if (display == nullptr) return;
    if (context != nullptr) {
        forgetSolidSpheres();
        if (framebuffer != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer);
            const GLuint buffers[2] = {colourBuffer, depthBuffer};
            glDeleteRenderbuffers(2, buffers);
        }
        // EGL puts off destroying a context that is still current, so it is released first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
    if (surface != nullptr) eglDestroySurface(display, surface);
    eglTerminate(display);
    eglReleaseThread();
    // Cleared handles make a second close() return at once and keep the next open() from seeing
    // old values.
    display = context = surface = nullptr;
    framebuffer = colourBuffer = depthBuffer = 0;
    width = height = 0;
}

void OffscreenRenderer::draw(const Frame& pose, const ExportView& view, RgbPicture& picture) {
    const Colour black = kFigurePalette[0];
    draw(&pose, &black, 1, view, picture);
}

void OffscreenRenderer::draw(const Frame* poses, const Colour* colours, std::int32_t count, const ExportView& view,
                             RgbPicture& picture) {
    SceneView scene = sceneViewOf(view);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene.showEnvironment && count > 0) {
        scene.environment = environmentAround(poses[0]);
        for (std::int32_t f = 1; f < count; ++f) {
            const EnvironmentBounds around = environmentAround(poses[f]);
            EnvironmentBounds& box = scene.environment;
            box.min = {std::min(box.min.x, around.min.x), std::min(box.min.y, around.min.y),
                       std::min(box.min.z, around.min.z)};
            box.max = {std::max(box.max.x, around.max.x), std::max(box.max.y, around.max.y),
                       std::max(box.max.z, around.max.z)};
        }
        drawEnvironment(scene);
    }
    for (std::int32_t f = 0; f < count; ++f) {
        const Colour c = colours[f];
        drawFigure(scene, poses[f], c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
    }

    // With the background's alpha kept, the clear colour's 0 marks it.
    const std::size_t channels = view.transparent ? 4 : 3;
    const std::size_t rowBytes = std::size_t(width) * channels;
    rows.resize(rowBytes * std::size_t(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, view.transparent ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    picture.width = width;
    picture.height = height;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    picture.rgb.resize(pixels * 3);
    if (!view.transparent) {
        picture.alpha.clear();
        for (std::int32_t y = 0; y < height; ++y) {
            std::memcpy(&picture.rgb[std::size_t(y) * rowBytes], &rows[std::size_t(height - 1 - y) * rowBytes],
                        rowBytes);
        }
        return;
    }
    picture.alpha.resize(pixels);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* in = &rows[std::size_t(height - 1 - y) * rowBytes];
        const std::size_t first = std::size_t(y) * std::size_t(width);
        for (std::int32_t x = 0; x < width; ++x, in += 4) {
            std::memcpy(&picture.rgb[(first + std::size_t(x)) * 3], in, 3);
            picture.alpha[first + std::size_t(x)] = in[3];
        }
    }
}
