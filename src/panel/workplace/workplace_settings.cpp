// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/workplace/workplace_settings.h"

// Moves the remembered workplace between a key file's group and a WorkplaceSettings, both ways.
// Reading takes each setting on its own, so one bad entry costs only itself, or its pair for a
// corner, and its name goes to the caller's list. Writing touches only what is kept, which leaves
// the other keys in the file alone. The position of a name here is its index in `checks`.
const char* const kRememberedChecks[] = {
    "display-environment", "motion-path",        "next-frame",       "follow-figure",
    "floor",               "see-through-head",   "reach-with-hands-and-feet", "symmetric-posing",
};
// A constant expression, so it is set before any dynamic initializer could size a `checks` vector
// by it.
const std::size_t kRememberedCheckCount = sizeof kRememberedChecks / sizeof kRememberedChecks[0];

namespace {

constexpr char kGroup[] = "Workplace";
// X keeps window positions in 16 bits.
constexpr gint64 kLeast = -32768;
constexpr gint64 kMost = 32767;

// 1 with `value` set, 0 when the key is missing, -1 when it holds no
// whole number of [low, high].
int readWhole(GKeyFile* keys, const char* key, gint64 low, gint64 high, int* value) {
    gchar* text = g_key_file_get_value(keys, kGroup, key, nullptr);
    if (text == nullptr) return 0;
    gint64 number = 0;
    // Text after the digits or a number out of range fails here, so "12px" is refused rather than
    // read as 12. g_strstrip works in place and returns `text` itself, which is still the pointer
    // to free.
    const bool read = g_ascii_string_to_signed(g_strstrip(text), 10, low, high, &number, nullptr);
    g_free(text);
    if (!read) return -1;
    *value = int(number);
    return 1;
}

WindowSpot readSpot(GKeyFile* keys, const char* xKey, const char* yKey, std::vector<std::string>* refused) {
    WindowSpot spot;
    const int x = readWhole(keys, xKey, kLeast, kMost, &spot.x);
    const int y = readWhole(keys, yKey, kLeast, kMost, &spot.y);
    // With panel-x=40 and no panel-y, x is 1 and y is 0: both names are refused. With both
    // missing, nothing is reported.
    if (x == 1 && y == 1) {
        spot.known = true;
    } else if ((x != 0 || y != 0) && refused != nullptr) {
        // A corner needs both.
        refused->push_back(xKey);
        refused->push_back(yKey);
    }
    // Drops the half that was read when the other was not.
    if (!spot.known) spot = WindowSpot{};
    return spot;
}

void writeSpot(GKeyFile* keys, const char* xKey, const char* yKey, const WindowSpot& spot) {
    if (!spot.known) return;
    g_key_file_set_integer(keys, kGroup, xKey, spot.x);
    g_key_file_set_integer(keys, kGroup, yKey, spot.y);
}

}  // namespace

WorkplaceSettings readWorkplaceSettings(GKeyFile* keys, std::vector<std::string>* refused) {
    WorkplaceSettings settings;
    settings.panel = readSpot(keys, "panel-x", "panel-y", refused);
    settings.preview = readSpot(keys, "preview-x", "preview-y", refused);
    for (std::size_t i = 0; i < kRememberedCheckCount; ++i) {
        const char* key = kRememberedChecks[i];
        // A missing key would also set an error below; skipping it first keeps it from being
        // reported as refused.
        if (!g_key_file_has_key(keys, kGroup, key, nullptr)) continue;
        GError* error = nullptr;
        const gboolean on = g_key_file_get_boolean(keys, kGroup, key, &error);
        // FALSE comes back for a failure as well as for "false"; only `error` tells them apart.
        if (error == nullptr) {
            settings.checks[i] = on ? 1 : 0;
        } else if (refused != nullptr) {
            refused->push_back(key);
        }
        g_clear_error(&error);
    }
    // A missing key gives 0 and stays silent; 7, above kOnionFrameItems, gives -1 and is reported.
    if (readWhole(keys, "onion-frames", 1, kOnionFrameItems, &settings.onionFrames) < 0) {
        settings.onionFrames = 0;
        if (refused != nullptr) refused->push_back("onion-frames");
    }
    return settings;
}

void writeWorkplaceSettings(GKeyFile* keys, const WorkplaceSettings& settings) {
    writeSpot(keys, "panel-x", "panel-y", settings.panel);
    writeSpot(keys, "preview-x", "preview-y", settings.preview);
    for (std::size_t i = 0; i < kRememberedCheckCount; ++i) {
        // -1 must not reach the file, where it would turn into "true".
        if (settings.checks[i] >= 0) g_key_file_set_boolean(keys, kGroup, kRememberedChecks[i], settings.checks[i] != 0);
    }
    if (settings.onionFrames > 0) g_key_file_set_integer(keys, kGroup, "onion-frames", settings.onionFrames);
}
