// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/pose_library.h"

#include <gtk/gtk.h>

#include <string>

// The Pose menu: each pose of the library (anim/pose_library.h) an item
// with its picture that puts it on the selected figure's current frame,
// Apply Mirrored and Apply to Selected Limb with the same list, Save Pose…
// and Delete Pose…. Its items are made anew from the folders each time it
// opens, so poses saved or removed meanwhile show.

// Where the shipped poses are; start-up sets it from the installation.
void setShippedPoseFolder(const std::string& folder);

// Appends the menu to `bar`; it is filled each time it opens.
void addPoseMenu(GtkWidget* bar);

// Reads the folders again and rebuilds the items; each file passed over is
// said on standard error.
void refreshPoseMenu();

// The library as the menu last read it.
const PoseLibrary& poseMenuLibrary();

// A shipped pose's name in the user's language; a user's pose keeps its own.
std::string poseCaption(const PoseEntry& pose);
