// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/preview_window.h"

#include "preview_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <link.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST_F(PreviewTest, WindowIs800By600WithItsCaption) {
    EXPECT_EQ(previewSurface->w, 800);
    EXPECT_EQ(previewSurface->h, 600);
    EXPECT_NE(previewSurface->flags & SDL_OPENGL, 0u);
    EXPECT_EQ(previewSurface->flags & SDL_FULLSCREEN, 0u);
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Zorvalit ver 0.2.2(PRO-FINAL BETA) by Quenmar");
}

TEST_F(PreviewTest, ContextHasDepthBufferAndDoubleBuffering) {
    int depth = 0;
    int doubleBuffer = 0;
    // SDL returns 0 on success, so a failed query stops the test before the initial zeros are
    // compared.
    ASSERT_EQ(SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth), 0);
    ASSERT_EQ(SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer), 0);
    EXPECT_GE(depth, 16);
    EXPECT_EQ(doubleBuffer, 1);
    // sdl12-compat draws into a framebuffer object of its own that the swap
    // shows, so GL reports that object's depth but not the window's double
    // buffering.
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
}

TEST_F(PreviewTest, FixedDrawingStateIsSet) {
    EXPECT_EQ(glIsEnabled(GL_LINE_SMOOTH), GL_TRUE);
    GLfloat lineWidth = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    EXPECT_EQ(lineWidth, 4.0f);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    // Code that loads a camera without choosing a matrix relies on the modelview matrix being
    // current.
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
}

TEST_F(PreviewTest, ClearedPictureIsWhiteEverywhere) {
    clearLikeTheTick();
    const Picture picture = Picture::read();
    int notWhite = 0;
    // Counts over all 1,440,000 bytes (800 x 600 x 3), so a wrong picture gives one failure with a
    // total instead of one for each byte.
    for (std::uint8_t value : picture.rgb) notWhite += value != 255;
    EXPECT_EQ(notWhite, 0);
}

TEST_F(PreviewTest, DrainEventsEmptiesTheQueue) {
    // Starts from an empty queue, whatever opening the window has put there.
    drainEvents();
    for (int i = 0; i < 5; ++i) {
        SDL_Event event = {};
        event.type = SDL_USEREVENT;
        event.user.code = i;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    drainEvents();
    SDL_Event left;
    // SDL_PollEvent returns 0 only when nothing is waiting, so the quit event must be gone as well
    // as the five user events.
    EXPECT_EQ(SDL_PollEvent(&left), 0);
}

// Which events ask for the picture again: an uncovered or shown window, a
// focus or app-state change, a resize; nothing else.
TEST_F(PreviewTest, DrainEventsTellsWhetherThePictureIsNeededAgain) {
    // The first call discards events from opening the window, whose answer is unknown; the second
    // then sees an empty queue and must say false.
    drainEvents();
    EXPECT_FALSE(drainEvents());
    const struct {
        Uint8 type;
        bool exposes;
    } cases[] = {
        {SDL_VIDEOEXPOSE, true}, {SDL_ACTIVEEVENT, true}, {SDL_VIDEORESIZE, true},
        {SDL_USEREVENT, false},  {SDL_KEYDOWN, false},    {SDL_MOUSEMOTION, false},
    };
    for (const auto& c : cases) {
        SDL_Event event = {};
        event.type = c.type;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
        // A harmless event follows the tested one, so an answer taken from the last event alone
        // would fail the three exposing cases.
        SDL_Event other = {};
        other.type = SDL_USEREVENT;
        ASSERT_EQ(SDL_PushEvent(&other), 0);   // the answer covers the whole queue
        EXPECT_EQ(drainEvents(), c.exposes) << int(c.type);
        // The answer belongs to the events just removed and must not carry over to the next call.
        EXPECT_FALSE(drainEvents()) << int(c.type);
    }
}

// The name of a loaded library whose name holds `part`; empty when none is.
std::string loadedLibrary(const char* part) {
    struct Search {
        const char* part;
        std::string found;
    } search{part, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            Search& s = *static_cast<Search*>(data);
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, s.part) != nullptr) s.found = info->dlpi_name;
            return 0;
        },
        &search);
    return search.found;
}

// The leak checker names the driver's caches only while the driver is loaded:
// closing the preview must not unload what its context brought in.
TEST(PreviewLibraries, TheGLDriverStaysLoadedAfterThePreviewCloses) {
    openPreview();
    ASSERT_NE(previewSurface, nullptr) << "no GL window";
    const std::string driver = loadedLibrary("_dri.so");
    ASSERT_FALSE(driver.empty()) << "the context loaded no DRI driver";
    closePreview();
    EXPECT_EQ(loadedLibrary("_dri.so"), driver);
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs openPreview in a child whose SDL video driver is `driver`; gives what
// the child printed, and whether it was left without a surface.
struct FailedOpen {
    std::string printed;
    bool withoutSurface = false;
};

// A child process keeps the changed environment and the failed SDL start out of the later tests.
FailedOpen openPreviewWithDriver(const char* driver) {
    // A writable array, because mkstemp replaces the X characters in place; the finished name is
    // needed again for reading and unlinking.
    char path[] = "/tmp/zorvalit-preview-XXXXXX";
    const int fd = mkstemp(path);
    FailedOpen result;
    // The default result, no text and false, fails both of the caller's expectations.
    if (fd < 0) return result;
    // The child gets a copy of the stdio buffer, so unflushed text would be written to the file
    // too and spoil the exact comparison.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        // Must precede openPreview, since SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", driver, 1);
        dup2(fd, STDOUT_FILENO);
        openPreview();
        // _exit does not flush stdio, so the message would be lost without this.
        std::fflush(stdout);
        // Read before closePreview, so the code reports what openPreview left behind.
        const int code = previewSurface == nullptr ? 0 : 1;
        closePreview();
        // Skips the exit handlers and static destructors inherited from the test process.
        _exit(code);
    }
    close(fd);
    // With -1 left in place WIFEXITED is false, so a wait that fails counts as a failure, as does
    // a child killed by a signal.
    int status = -1;
    waitpid(child, &status, 0);
    result.withoutSurface = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Read only after the wait, when the child has finished writing.
    result.printed = contents(path);
    unlink(path);
    return result;
}

TEST(PreviewFailure, MessagesOnStandardOutput) {
    const struct {
        const char* driver;
        const char* message;
    } cases[] = {
        {"nosuchdriver", "SDL_INIT_VIDEO_ERROR\n"},  // SDL_Init fails
        {"dummy", "OPENGL_INIT_ERROR\n"},            // a video driver without GL
    };
    for (const auto& c : cases) {
        const FailedOpen result = openPreviewWithDriver(c.driver);
        EXPECT_EQ(result.printed, c.message) << c.driver;
        EXPECT_TRUE(result.withoutSurface) << c.driver;
    }
}

// The click that focuses the preview acts, unless the user's environment
// says otherwise.
TEST(PreviewEnvironment, TheFocusingClickActsUnlessTheUserChoseOtherwise) {
    const char* name = "SDL_MOUSE_FOCUS_CLICKTHROUGH";
    const char* outside = std::getenv(name);
    const std::string saved = outside != nullptr ? outside : "";
    const struct {
        const char* before;   // null: unset
        const char* after;
    } cases[] = {{nullptr, "1"}, {"0", "0"}, {"1", "1"}};
    for (const auto& c : cases) {
        if (c.before != nullptr) {
            setenv(name, c.before, 1);
        } else {
            unsetenv(name);
        }
        preparePreviewEnvironment();
        const char* now = std::getenv(name);
        EXPECT_STREQ(now, c.after) << (c.before != nullptr ? c.before : "unset");
    }
    if (outside != nullptr) {
        setenv(name, saved.c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// The preview's spot: the variable is made at start, empty, so that asking
// for a spot later, with threads running, replaces it rather than adds it;
// a spot the user gave stays.
TEST(PreviewEnvironment, TheSpotAskedForReplacesTheEmptyOneUnlessTheUserGaveOne) {
    const char* name = "SDL_VIDEO_WINDOW_POS";
    const char* outside = std::getenv(name);
    const std::string saved = outside != nullptr ? outside : "";
    const struct {
        const char* before;   // null: unset
        const char* prepared;
        const char* asked;
    } cases[] = {{nullptr, "", "12,34"}, {"center", "center", "center"}, {"5,6", "5,6", "5,6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before != nullptr ? c.before : "unset");
        if (c.before != nullptr) {
            setenv(name, c.before, 1);
        } else {
            unsetenv(name);
        }
        preparePreviewEnvironment();
        const char* environBefore = std::getenv(name);
        EXPECT_STREQ(environBefore, c.prepared);
        char** entries = environ;
        askPreviewSpot(12, 34);
        EXPECT_STREQ(std::getenv(name), c.asked);
        EXPECT_EQ(environ, entries);   // the same array: nothing was added
    }
    if (outside != nullptr) {
        setenv(name, saved.c_str(), 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace
