// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The scene file (.zscene): every figure's name, colour, poses and
// placements, and the frames' timing once. docs/scene-file.md describes the
// format; this is its reference reader and writer.

#include "anim/load_progress.h"
#include "anim/outcome.h"
#include "anim/scene.h"

#include <cstdint>
#include <string>
#include <vector>

// The version this reader knows and this writer writes.
constexpr std::uint32_t kSceneFileVersion = 1;

// Replaces `scene` with the file's, each frame's hierarchy built from
// kLimbParents. The whole file is checked before anything is kept; a file
// refused for any reason (-1, the reason in *status) leaves `scene` as it
// was. Returns the number of frames read. `progress` is told after each
// step of reading and of decoding; when it asks to stop, the load is refused
// (kFileLoadCancelled) and `scene` stays as it was.
std::int32_t loadScene(const char* name, Scene& scene, Outcome* status = nullptr, const LoadProgress& progress = {});

// As loadScene, from `fd` open for reading; `name` is only for the reasons.
std::int32_t loadOpenScene(int fd, const char* name, Scene& scene, Outcome* status = nullptr,
                           const LoadProgress& progress = {});

// The scene's file, byte for byte as saveScene writes it, into `bytes`.
void encodeScene(const Scene& scene, std::vector<unsigned char>& bytes);

// Writes the scene through the safe replacement of a file (as an animation
// file's save). Returns 0, or -1 with the reason in *status; a failed save
// leaves any old file as it was.
std::int32_t saveScene(const Scene& scene, const char* name, Outcome* status = nullptr);

// Whether `name` ends in .zscene (in any case): the editor and the export
// read and write such a file as a scene, any other as an animation file.
bool isSceneFileName(const std::string& name);

// The scene file to save in place of the animation file `name`: its .sff
// (in any case) replaced by .zscene, else .zscene added.
std::string sceneFileNameFor(const std::string& name);
