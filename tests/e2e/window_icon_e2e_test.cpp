// SPDX-License-Identifier: GPL-3.0-or-later
// Task bars and window lists show a window's _NET_WM_ICON. Both windows carry
// the editor's icon, found by its path beside the program or in the icon
// theme; without either the editor starts all the same.
#include "e2e/editor_process.h"
#include "support/frame_builders.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <signal.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::EditorProcess;

// Pixels as _NET_WM_ICON holds them: 0xAARRGGBB, rows top to bottom.
struct Icon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// The first icon of the window's _NET_WM_ICON; width 0 when it has none.
Icon windowIcon(const std::string& windowId) {
    const std::string text = e2e::commandOutput("xprop -id " + windowId +
                                                " -notype -f _NET_WM_ICON 32c '=$0+\\n' _NET_WM_ICON 2>/dev/null");
    Icon icon;
    const size_t equals = text.find('=');
    if (equals == std::string::npos) return icon;
    std::vector<std::uint32_t> values;
    const char* at = text.c_str() + equals + 1;
    for (char* end = nullptr;; at = end + (*end == ',' ? 1 : 0)) {
        const unsigned long value = std::strtoul(at, &end, 10);
        if (end == at) break;
        values.push_back(std::uint32_t(value));
    }
    if (values.size() < 2 || values.size() - 2 < std::size_t(values[0]) * values[1]) return icon;
    icon.width = int(values[0]);
    icon.height = int(values[1]);
    icon.argb.assign(values.begin() + 2, values.begin() + 2 + std::size_t(icon.width) * icon.height);
    return icon;
}

// Waits up to `timeoutMs` for the window to have an icon.
Icon waitForIcon(const std::string& windowId, int timeoutMs = 5000) {
    Icon icon = windowIcon(windowId);
    for (int waited = 0; icon.width == 0 && waited < timeoutMs; waited += 100) {
        e2e::pauseMs(100);
        icon = windowIcon(windowId);
    }
    return icon;
}

// The shipped 48 pixel PNG in the same form; width 0 when it cannot be read.
Icon shippedIcon() {
    const std::string path = std::string(std::getenv("ZORVALIT_SOURCE_DIR")) + "/data/icons/zorvalit-48.png";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Icon icon;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return icon;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return icon;
    icon.width = int(image.width);
    icon.height = int(image.height);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        icon.argb.push_back(std::uint32_t(rgba[i + 3]) << 24 | std::uint32_t(rgba[i]) << 16 |
                            std::uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    }
    return icon;
}

// Where two icons differ, for the failure message; empty when they are equal.
std::string firstDifference(const Icon& shown, const Icon& expected) {
    if (shown.width != expected.width || shown.height != expected.height) {
        return "size " + std::to_string(shown.width) + "x" + std::to_string(shown.height) + ", not " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    }
    for (std::size_t i = 0; i < shown.argb.size(); ++i) {
        if (shown.argb[i] != expected.argb[i]) {
            char text[80];
            std::snprintf(text, sizeof text, "pixel (%zu, %zu): %08x, not %08x", i % shown.width, i / shown.width,
                          shown.argb[i], expected.argb[i]);
            return text;
        }
    }
    return "";
}

enum class IconAt { kBesideTheProgram, kInTheIconThemeOnly, kNowhere };

struct IconCase {
    const char* what;
    IconAt where;
};

TEST(WindowIconEndToEndTest, BothWindowsCarryTheIconWhereverItIsFoundAndStartWithoutIt) {
    const Icon shipped = shippedIcon();
    ASSERT_EQ(shipped.width, 48);
    ASSERT_EQ(shipped.height, 48);
    // The comparison must see the alpha: see-through corners, an opaque middle.
    ASSERT_EQ(shipped.argb[0] >> 24, 0u);
    ASSERT_EQ(shipped.argb[30 * 48 + 8] >> 24, 255u);

    const IconCase cases[] = {
        {"the build tree's icon, beside bin/ as in an installation", IconAt::kBesideTheProgram},
        {"a program with no data beside it, the icon in the user's icon theme", IconAt::kInTheIconThemeOnly},
        {"no icon anywhere", IconAt::kNowhere},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.what);
        EditorProcess editor;
        saveAnimation(standingSequence({500}), editor.workFile("generic.sff"));
        TempDir elsewhere("zorvalit-icon");
        if (c.where != IconAt::kBesideTheProgram) {
            // A copy of the program in a directory with nothing beside its bin/.
            ASSERT_FALSE(elsewhere.path.empty());
            fs::create_directories(elsewhere.file("bin"));
            editor.program = elsewhere.file("bin/zorvalit");
            fs::copy_file(e2e::buildDir() + "/bin/zorvalit", editor.program);
            fs::permissions(editor.program, fs::perms::owner_all);
        }
        if (c.where == IconAt::kInTheIconThemeOnly) {
            const std::string apps = editor.dataHome + "/icons/hicolor/48x48/apps";
            fs::create_directories(apps);
            fs::copy_file(std::string(std::getenv("ZORVALIT_SOURCE_DIR")) + "/data/icons/zorvalit-48.png",
                          apps + "/zorvalit.png");
        }
        if (c.where == IconAt::kNowhere) {
            // Not even an installed package's copy in the system's theme.
            fs::create_directories(elsewhere.file("share"));
            editor.environment.push_back({"XDG_DATA_DIRS", elsewhere.file("share")});
        }
        std::string panelId, previewId;
        ASSERT_TRUE(editor.startWithWindows(panelId, previewId));

        if (c.where == IconAt::kNowhere) {
            // The panel's title names the document only after the preview is open.
            EXPECT_EQ(windowIcon(panelId).width, 0);
            EXPECT_EQ(windowIcon(previewId).width, 0);
        } else {
            EXPECT_EQ(firstDifference(waitForIcon(panelId), shipped), "") << "the panel";
            EXPECT_EQ(firstDifference(waitForIcon(previewId), shipped), "") << "the preview";
        }
        EXPECT_TRUE(editor.running());
        editor.signal(SIGTERM);
        ASSERT_TRUE(editor.waitForExit());
        EXPECT_TRUE(editor.exitedWithZero()) << editor.standardError();
    }
}

}  // namespace
