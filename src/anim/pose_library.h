// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "pose/frame.h"

#include <string>
#include <vector>

// The poses the Pose menu offers: the shipped ones in the installation's
// data folder and the user's own in $XDG_DATA_HOME/zorvalit/poses. Each is
// an animation file of one frame (docs/poses.md), named after the pose:
// "Arms Up.sff" holds the pose "Arms Up". A user's pose with a shipped
// pose's name stands in its place until it is deleted.

// The longest name whose file name (with ".sff") a file system still takes.
constexpr std::size_t kMaxPoseNameBytes = 251;

// kOk, or why `name` cannot name a pose: empty, a '/', a leading '.' (which
// also keeps out "." and ".."), too long, not UTF-8 or a control character.
int checkPoseName(const std::string& name);

// $XDG_DATA_HOME/zorvalit/poses, or $HOME/.local/share/zorvalit/poses when
// XDG_DATA_HOME is unset, empty or relative; empty when neither gives an
// absolute path.
std::string userPoseFolder(const char* dataHome, const char* home);
std::string userPoseFolderFromEnvironment();

struct PoseEntry {
    std::string name;
    bool own = false;  // the user's, which Delete Pose may remove
    Frame frame;       // the file's first frame, hierarchy and orientations built
};

struct PoseLibrary {
    std::string shippedFolder;
    std::string userFolder;  // empty: the user has no folder for poses
    // The shipped poses, then the user's, each part in the order of the
    // names' bytes.
    std::vector<PoseEntry> poses;
    // The files passed over at the last reload and why: unreadable, not an
    // animation file, without frames, or with a name no pose may have.
    std::vector<Outcome> skipped;

    // Reads both folders anew; a missing folder holds no poses.
    void reload();
    const PoseEntry* find(const std::string& name) const;
    bool hasOwn(const std::string& name) const;
    // The user's file of pose `name`.
    std::string ownFile(const std::string& name) const;

    // Keeps `pose` as the user's pose `name`, replacing one of that name.
    // The folder and its missing parents are made readable by the user
    // alone; the file is written by the safe replacement, so a failed save
    // leaves an older pose as it was. 0, or -1 with the reason in `why`.
    int save(const std::string& name, const Frame& pose, Outcome* why) const;
    // Removes the user's pose `name`; 0, or -1 with the reason in `why`.
    int remove(const std::string& name, Outcome* why) const;
};
