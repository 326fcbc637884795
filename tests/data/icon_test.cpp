// SPDX-License-Identifier: GPL-3.0-or-later
// The 48 pixel menu icon is kept in git beside its SVG. It must be what
// scripts/render-icon makes of the SVG today, so a changed SVG without a
// renewed PNG is caught here rather than in somebody's menu.

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // 4 bytes a pixel, rows top to bottom
    std::string error;                // empty when the file was read

    const unsigned char* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

Picture readPng(const fs::path& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        picture.error = path.string() + ": " + image.message;
        return picture;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        picture.error = path.string() + ": " + image.message;
        picture.rgba.clear();
        return picture;
    }
    picture.width = int(image.width);
    picture.height = int(image.height);
    return picture;
}

// Where two pictures of the same size differ, for the failure message;
// empty when every pixel is equal.
std::string firstDifference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
               std::to_string(b.width) + "x" + std::to_string(b.height);
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!std::equal(a.at(x, y), a.at(x, y) + 4, b.at(x, y))) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Runs scripts/render-icon SVG PNG; its exit status, -1 if it did not exit.
int renderIcon(const fs::path& svg, const fs::path& png) {
    std::string script = RENDER_ICON;
    std::string svgArg = svg.string();
    std::string pngArg = png.string();
    char* argv[] = {script.data(), svgArg.data(), pngArg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "zorvalit-icon-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(MenuIcon, CommittedPngIsWhatTheScriptRendersFromTheSvg) {
    const Picture committed = readPng(SHIPPED_ICON_PNG);
    ASSERT_EQ(committed.error, "");
    EXPECT_EQ(committed.width, 48);
    EXPECT_EQ(committed.height, 48);

    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path rendered = dir.path() / "icon.png";
    ASSERT_EQ(renderIcon(SHIPPED_ICON_SVG, rendered), 0);
    const Picture fresh = readPng(rendered);
    ASSERT_EQ(fresh.error, "");
    EXPECT_EQ(firstDifference(committed, fresh), "")
        << "data/icons/zorvalit-48.png is not what scripts/render-icon makes of data/icons/zorvalit.svg; "
           "run scripts/render-icon";

    // Menus draw the icon on their own background: outside the rounded
    // square it is see-through, inside it is the opaque white preview.
    ASSERT_EQ(committed.width, 48);
    ASSERT_EQ(committed.height, 48);
    for (auto [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}}) {
        EXPECT_EQ(committed.at(x, y)[3], 0) << "corner (" << x << ", " << y << ")";
    }
    EXPECT_EQ(committed.at(8, 30)[3], 255);
}

// The check above must see a change of the SVG: a colour and a shift of
// one pixel each give a rendering that differs from the committed PNG.
TEST(MenuIcon, AChangedSvgNoLongerMatchesTheCommittedPng) {
    struct Edit {
        const char* what;
        std::string from;
        std::string to;
    };
    const Edit edits[] = {
        {"the waving arm turned blue", "stroke=\"#e00000\"", "stroke=\"#0000e0\""},
        {"the head one pixel to the right", "<circle cx=\"24\"", "<circle cx=\"25\""},
    };
    const std::string svg = readAll(SHIPPED_ICON_SVG);
    const Picture committed = readPng(SHIPPED_ICON_PNG);
    ASSERT_EQ(committed.error, "");
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        std::string changed = svg;
        const std::size_t at = changed.find(edit.from);
        ASSERT_NE(at, std::string::npos) << "the SVG has no " << edit.from;
        changed.replace(at, edit.from.size(), edit.to);
        const fs::path changedSvg = dir.path() / "changed.svg";
        const fs::path rendered = dir.path() / "changed.png";
        writeAll(changedSvg, changed);
        ASSERT_EQ(renderIcon(changedSvg, rendered), 0);
        const Picture fresh = readPng(rendered);
        ASSERT_EQ(fresh.error, "");
        EXPECT_NE(firstDifference(committed, fresh), "");
    }
}

// A broken SVG must not cost the committed icon: the script fails and the
// PNG it would have replaced stays as it was, with no leftover beside it.
TEST(MenuIcon, ABrokenSvgLeavesTheOldPngInPlace) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path png = dir.path() / "icon.png";
    fs::copy_file(SHIPPED_ICON_PNG, png);
    const std::string before = readAll(png);
    ASSERT_FALSE(before.empty());

    const struct {
        const char* what;
        fs::path svg;
    } cases[] = {
        {"not SVG at all", dir.path() / "broken.svg"},
        {"no such file", dir.path() / "missing.svg"},
    };
    writeAll(dir.path() / "broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = renderIcon(c.svg, png);
        EXPECT_NE(status, 0);
        EXPECT_NE(status, -1);
        EXPECT_TRUE(readAll(png) == before) << "the old icon was overwritten";
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"broken.svg", "icon.png"}));
}

}  // namespace
