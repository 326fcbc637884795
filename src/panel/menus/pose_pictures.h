// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

// The small picture of a pose beside its Pose menu item: the figure dark on
// white, seen a little from its right and above, drawn as the frame strip
// draws its thumbnails.
constexpr int kPosePictureWidth = 30;
constexpr int kPosePictureHeight = 40;

// A new picture of `pose`, for the caller to unref.
GdkPixbuf* posePicture(const Frame& pose);
