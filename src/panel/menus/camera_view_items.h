// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

// View > Follow Figure and View > Floor: check items named "follow-figure"
// and "floor", off like the editor's flags they set (followFigure,
// showFloor).
void addCameraViewItems(GtkWidget* viewMenu);

// The picture View > Fit Figure fits the figures into: the preview's size
// and perspective, which the editor, which owns the window, gives through
// previewPicture. Unset, Fit Figure does nothing.
struct PreviewPicture {
    std::int32_t width = 800;
    std::int32_t height = 600;
    double fieldOfViewDegrees = 90.0;   // vertical
    double nearPlane = 1.0;
};
extern PreviewPicture (*previewPicture)();

// View > Fit Figure (key F in the preview): the camera distance that shows
// every figure of the current frame whole, with a margin (camera_fit.h).
void fitFigureInPreview();
