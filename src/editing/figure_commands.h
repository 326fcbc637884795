// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "anim/scene.h"

#include <cstdint>
#include <string>

// The Figure menu's commands on the scene's figures. Each returns a
// CommandStatus (editing/command_status.h): kNothingEditable before the
// session has a current frame, kOutOfRange for a figure the scene or file
// does not have, and kCommandRefused when the scene does not allow it, with
// the reason in *why (a kScene code, or the file's; `why` may be null). A
// refused command changes nothing. Each change is one undo step.

// A copy of the selected figure in every frame, kAddedFigureOffset further
// along +x, becomes the selected figure.
int addFigure(Outcome* why = nullptr);

// Figure `figure` of `source` joins the scene as the selected figure. Its
// frames are matched to the scene's by index: the shorter side is padded
// with its last pose and placement, the scene's frames keep their timing and
// the frames it gains take the source's. The whole figure is moved along x
// so that its root stands kAddedFigureOffset beyond the right-most figure's
// root in the current frame. It keeps its name and colour where no figure of
// the scene has them, else it takes the scene's freeName() and nextColour().
int addFigureFrom(const Scene& source, std::int32_t figure, Outcome* why = nullptr);
// The same with the file `name` read whole first (readDocument: a scene
// file, or an animation file as a one-figure scene); a file that cannot be
// read or holds no frames is refused with its reason.
int addFigureFromFile(const std::string& name, std::int32_t figure, Outcome* why = nullptr);

// The selected figure leaves the scene, never the last one; the figure after
// it (the one before, for the last) becomes the selected one.
int removeFigure(Outcome* why = nullptr);
// Names as Scene::rename wants them.
int renameFigure(const std::string& name, Outcome* why = nullptr);
int recolourFigure(Colour colour);

// The figure the limb and pose commands edit. Choosing one is no change of
// the document and no undo step.
int selectFigure(std::int32_t figure);
// The figure `step` places after the selected one (before it, for a negative
// step), round from the last to the first and back.
int stepFigure(std::int32_t step);
