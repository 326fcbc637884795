// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The Edit menu's captions, translated: "Undo Change of XY angle", or "Undo"
// when there is nothing to undo; likewise for Redo.
std::string undoCaption();
std::string redoCaption();
