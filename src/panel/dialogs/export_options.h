// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Where File > Export's pictures look from.
enum ExportCamera : int {
    kExportCameraPreview = 0,   // the preview's camera as it is now
    kExportCameraStart = 1,     // the camera the preview starts with
    kExportCameraFit = 2,       // turned as the preview's, holding the whole motion
};
constexpr int kExportCameraCount = 3;

// What the export window asks besides the name, with the command line's
// defaults. Each format takes the options that apply to it.
struct ExportOptions {
    std::int32_t width = 800;
    std::int32_t height = 600;
    std::int32_t rate = 30;           // samples per second
    int camera = kExportCameraPreview;
    bool environment = false;
    std::int32_t loops = 0;           // GIF: plays, 0 forever; video: loops held, 0 once
    double duration = 0.0;            // seconds of the loop exported; 0 for all of it
    bool transparent = false;         // PNG and GIF

    bool operator==(const ExportOptions& other) const {
        return width == other.width && height == other.height && rate == other.rate && camera == other.camera &&
               environment == other.environment && loops == other.loops && duration == other.duration &&
               transparent == other.transparent;
    }
};
