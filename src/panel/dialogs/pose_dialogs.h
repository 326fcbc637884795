// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/pose_library.h"

// The Pose menu's two questions, put through askQuestion
// (dialogs/question_dialog.h) so that tests can answer them.

// Save Pose…: asks a name and keeps the selected figure's current pose
// under it among the user's poses. A name no pose may have is refused in the
// dialog with the reason; a user's pose of that name is replaced only when
// the user agrees. The dialog's entry is named "pose-name", the line with
// the reason "pose-name-reason".
void savePoseAsked(PoseLibrary& library);

// Delete Pose…: offers the user's poses (a combo box named "pose-to-delete")
// and removes the one chosen. The shipped poses are never offered.
void deletePoseAsked(PoseLibrary& library);
