// SPDX-License-Identifier: GPL-3.0-or-later
// [Workplace] of the settings file: each key read on its own, written back
// without touching what else the file holds.
#include "panel/workplace/workplace_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives the place of a check's name in kRememberedChecks, or -1 for an unknown name. The callers
// here use the result directly as an index into `checks`, so they must pass names that are in the
// list.
int checkIndex(const char* name) {
    for (std::size_t i = 0; i < kRememberedCheckCount; ++i) {
        if (std::strcmp(kRememberedChecks[i], name) == 0) return int(i);
    }
    return -1;
}

// Every key with a usable value.
const char kWhole[] =
    "[Workplace]\n"
    "panel-x=12\npanel-y=-30\n"
    "preview-x=900\npreview-y=40\n"
    "display-environment=false\nmotion-path=true\nfloor=true\n"
    "onion-frames=3\n";

// Loads the text as a key file and runs the reader on it; the names of rejected keys go to
// `refused`. The key file is freed before returning, so the settings must stand on their own. A
// text that does not load is reported, and the test goes on.
WorkplaceSettings parse(const std::string& text, std::vector<std::string>* refused) {
    GKeyFile* keys = g_key_file_new();
    EXPECT_TRUE(g_key_file_load_from_data(keys, text.data(), text.size(), G_KEY_FILE_NONE, nullptr)) << text;
    WorkplaceSettings settings = readWorkplaceSettings(keys, refused);
    g_key_file_free(keys);
    return settings;
}

// The settings kWhole should give, built by hand. A check is 0 for false and 1 for true; the
// checks not set here keep their default, which stands for a key the file lacks.
WorkplaceSettings wholeSettings() {
    WorkplaceSettings settings;
    settings.panel = {true, 12, -30};
    settings.preview = {true, 900, 40};
    settings.checks[checkIndex("display-environment")] = 0;
    settings.checks[checkIndex("motion-path")] = 1;
    settings.checks[checkIndex("floor")] = 1;
    settings.onionFrames = 3;
    return settings;
}

TEST(WorkplaceSettingsTest, ReadsEveryKeyOfAWholeGroup) {
    std::vector<std::string> refused;
    const WorkplaceSettings read = parse(kWhole, &refused);
    EXPECT_TRUE(read == wholeSettings());
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(read.checks[checkIndex("next-frame")], -1) << "a key the file lacks is not kept";
}

// One bad value at a time: only its setting (a corner's pair together) is
// left as at a first start and named, every other one still read.
TEST(WorkplaceSettingsTest, EachBadValueIsIgnoredAlone) {
    struct Case {
        const char* line;       // replaces the line of its key in kWhole
        const char* refused;    // what is said
        // Takes back the one setting the bad line should lose. It is a plain function pointer, so
        // the lambdas below must capture nothing.
        void (*unkept)(WorkplaceSettings&);
    };
    const auto noPanel = [](WorkplaceSettings& s) { s.panel = WindowSpot{}; };
    const auto noPreview = [](WorkplaceSettings& s) { s.preview = WindowSpot{}; };
    // A check uses -1 for not kept, because 0 already means switched off. The onion frames below
    // use 0 for it, which is why a file that says 0 is refused.
    const auto noEnvironment = [](WorkplaceSettings& s) { s.checks[checkIndex("display-environment")] = -1; };
    const auto noMotionPath = [](WorkplaceSettings& s) { s.checks[checkIndex("motion-path")] = -1; };
    const auto noOnion = [](WorkplaceSettings& s) { s.onionFrames = 0; };
    // For a corner the name expected first is that of its x, even when the y is bad, since the
    // pair is given up together.
    const Case cases[] = {
        {"panel-x=left", "panel-x", noPanel},
        {"panel-x=12.5", "panel-x", noPanel},
        {"panel-x=", "panel-x", noPanel},
        {"panel-y=40000", "panel-x", noPanel},
        {"panel-y=-99999999999999999999", "panel-x", noPanel},
        {"preview-x=0x20", "preview-x", noPreview},
        {"preview-y=1,5", "preview-x", noPreview},
        {"display-environment=maybe", "display-environment", noEnvironment},
        {"motion-path=\xff\xfe", "motion-path", noMotionPath},
        {"onion-frames=0", "onion-frames", noOnion},
        {"onion-frames=6", "onion-frames", noOnion},
        {"onion-frames=-1", "onion-frames", noOnion},
        {"onion-frames=three", "onion-frames", noOnion},
    };
    for (const Case& c : cases) {
        const std::string line = c.line;
        const std::string key = line.substr(0, line.find('='));
        std::string text = kWhole;
        // The newline in front ties the match to the start of a line, and the +1 steps over it.
        // For panel-x the newline is at 11, so the line starts at 12 and runs to the next newline
        // at 22: ten characters, "panel-x=12", are replaced. This needs each key in kWhole to
        // follow a newline and each line to end in one.
        const std::size_t at = text.find("\n" + key + "=") + 1;
        text.replace(at, text.find('\n', at) - at, line);
        std::vector<std::string> refused;
        const WorkplaceSettings read = parse(text, &refused);
        WorkplaceSettings expected = wholeSettings();
        // Starting from the whole settings and taking back one of them makes the comparison cover
        // all the others as well.
        c.unkept(expected);
        EXPECT_TRUE(read == expected) << c.line;
        // Must stop the test here, since front() of an empty vector is undefined.
        ASSERT_FALSE(refused.empty()) << c.line;
        EXPECT_EQ(refused.front(), c.refused) << c.line;
    }
}

TEST(WorkplaceSettingsTest, ACornerWithOneCoordinateIsNotKept) {
    std::vector<std::string> refused;
    const WorkplaceSettings read = parse("[Workplace]\npanel-x=5\npreview-y=7\n", &refused);
    EXPECT_FALSE(read.panel.known);
    EXPECT_FALSE(read.preview.known);
    // Both keys of a broken corner are named, the one present as well as the one absent, x before
    // y and the panel before the preview.
    EXPECT_EQ(refused, (std::vector<std::string>{"panel-x", "panel-y", "preview-x", "preview-y"}));
}

TEST(WorkplaceSettingsTest, WritesWhatItKeepsAndLeavesTheRestAsItWas) {
    GKeyFile* keys = g_key_file_new();
    const char text[] =
        "# mine\n[Export]\nwidth=640\n\n[Workplace]\nsee-through-head=true\nlater-key=kept\nmotion-path=true\n";
    // The size leaves out the terminating zero of the array. Without the flag for comments GLib
    // would drop "# mine" while loading, and it could not come out again.
    ASSERT_TRUE(g_key_file_load_from_data(keys, text, sizeof text - 1, G_KEY_FILE_KEEP_COMMENTS, nullptr));
    WorkplaceSettings settings = wholeSettings();
    // The file says true for this key, so writing false shows that an existing value is replaced;
    // the checks below look for the new value and for the absence of the old one.
    settings.checks[checkIndex("motion-path")] = 0;
    writeWorkplaceSettings(keys, settings);
    gchar* written = g_key_file_to_data(keys, nullptr, nullptr);
    // Copied before the buffer from GLib is freed.
    const std::string out = written;
    g_free(written);
    g_key_file_free(keys);
    EXPECT_NE(out.find("# mine"), std::string::npos) << out;
    EXPECT_NE(out.find("width=640"), std::string::npos) << out;
    EXPECT_NE(out.find("later-key=kept"), std::string::npos) << out;
    // Not kept by `settings` (an item this build's menus might lack): stays.
    EXPECT_NE(out.find("see-through-head=true"), std::string::npos) << out;
    EXPECT_NE(out.find("motion-path=false"), std::string::npos) << out;
    EXPECT_EQ(out.find("motion-path=true"), std::string::npos) << out;
    EXPECT_NE(out.find("panel-y=-30"), std::string::npos) << out;
    EXPECT_EQ(out.find("next-frame"), std::string::npos) << "a setting not kept is not written: " << out;

    std::vector<std::string> refused;
    // The text written is read back. see-through-head=true was in the file but not in `settings`,
    // so the expected value takes it on before the comparison. The unknown later-key and the
    // [Export] group must not be reported as refused.
    settings.checks[checkIndex("see-through-head")] = 1;
    EXPECT_TRUE(parse(out, &refused) == settings) << out;
    EXPECT_TRUE(refused.empty());
}

}  // namespace
