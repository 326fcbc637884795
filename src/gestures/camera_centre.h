// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editor_state.h"
#include "pose/vec3.h"

#include <cstdint>

// The model point the preview's camera turns about and keeps at the centre
// of the picture: the origin, or with View > Follow Figure the selected
// figure's root where the current frame places it. The root is ORIGIN, at
// (0, 0, 0) inside the figure; its facing turns about it, so the placement's
// position is where it stands. The origin without a document or outside
// its frames.
Vec3 cameraCentre(const EditorState& state);

// The same while playing: the root as frame `index` blends towards the next
// at `t`, where the played picture places it.
Vec3 playedCameraCentre(const EditorState& state, std::int32_t index, float t);
