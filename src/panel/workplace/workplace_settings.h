// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <glib.h>

#include <cstddef>
#include <string>
#include <vector>

// The workplace kept between starts in group [Workplace] of the settings
// file (docs/settings-file.md): where the two windows were, which check
// items of the menus were on and how many onion frames were shown.

// Where a window's frame had its top left corner, in screen pixels.
struct WindowSpot {
    bool known = false;
    int x = 0;
    int y = 0;

    bool operator==(const WindowSpot& other) const {
        return known == other.known && (!known || (x == other.x && y == other.y));
    }
};

// The menus' check items kept, by the widget names of the items; each is
// also its key. Items that a build's menus lack are left out, their keys
// kept in the file as they were.
extern const char* const kRememberedChecks[];
extern const std::size_t kRememberedCheckCount;
// View > Onion Frames' radio items are "onion-frames-1" to this.
constexpr int kOnionFrameItems = 5;

struct WorkplaceSettings {
    WindowSpot panel;
    WindowSpot preview;
    // Per name of kRememberedChecks: -1 not kept, 0 off, 1 on.
    std::vector<int> checks = std::vector<int>(kRememberedCheckCount, -1);
    int onionFrames = 0;   // 1 to kOnionFrameItems; 0 not kept

    bool operator==(const WorkplaceSettings& other) const {
        return panel == other.panel && preview == other.preview && checks == other.checks &&
               onionFrames == other.onionFrames;
    }
    bool operator!=(const WorkplaceSettings& other) const { return !(*this == other); }
};

// Reads [Workplace] of `keys`. Each key is read on its own; one missing
// leaves its setting not kept, one that cannot be read (a position's pair
// together) too, its name then added to `refused` when given.
WorkplaceSettings readWorkplaceSettings(GKeyFile* keys, std::vector<std::string>* refused);

// Puts what `settings` keeps into [Workplace] of `keys`; keys of what it
// does not keep stay as they are.
void writeWorkplaceSettings(GKeyFile* keys, const WorkplaceSettings& settings);
