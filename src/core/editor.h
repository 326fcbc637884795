#pragma once

#include "anim/editor_state.h"
#include "anim/frame_sequence.h"
#include "log/html_log.h"

#include <cstdint>

// The run's three objects, alive from before main until after it.
extern HtmlLog htmlLog;
extern EditorState editor;
extern FrameSequence document;

// Opens the log, gives the editor state its working values and loads the
// default animation: "generic.sff" in the working directory, else
// <installationDir>/share/zorvalit/generic.sff, else one built-in standing
// frame, saying on standard error why and which when it falls back. Then the
// rig is rebuilt, the panel refreshed and the easing table filled, so the
// editor is ready whichever was used. Returns 0 when the working directory's
// file was used, -1 when it fell back.
std::int32_t initEditor(const char* installationDir);

// The shutdown steps after the main loop: releases the installation
// directory text, closes the log, then closes the preview.
void shutdownEditor(char* installationDir);
