// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/scene_reason.h"

#include "anim/scene.h"
#include "reasons/formatted.h"

#include <libintl.h>

// Turns the code of a scene outcome into a sentence for the user, looked up with dgettext in the
// kMessageDomain catalogue. Limits and the file name are put in after the lookup, so a translation
// must keep the %d or %s of its message.
std::string describeSceneCode(const Outcome& status) {
    switch (status.code) {
    case kSceneFull:
        // %d takes an int, so the limit is cast to one whatever integer type the constant has.
        return formatted(dgettext(kMessageDomain, "a scene holds at most %d figures"), int(kMaxFigures));
    case kSceneLastFigure:
        return dgettext(kMessageDomain, "the last figure of a scene cannot be removed");
    case kSceneNameEmpty:
        return dgettext(kMessageDomain, "a figure needs a name");
    case kSceneNameSlash:
        return dgettext(kMessageDomain, "a figure's name cannot hold '/'");
    case kSceneNameTooLong:
        return formatted(dgettext(kMessageDomain, "a figure's name can be at most %d bytes long"),
                         int(kMaxFigureNameBytes));
    case kSceneNameNotText:
        return dgettext(kMessageDomain, "a figure's name must be UTF-8 text");
    case kSceneNameTaken:
        return dgettext(kMessageDomain, "another figure has that name");
    case kSceneEveryFrame:
        return dgettext(kMessageDomain, "a scene keeps at least one frame: select fewer frames to delete");
    // The one case that reads more than the code: status.name has to hold the file's name here.
    case kSceneNeedsSceneFile:
        // TRANSLATORS: the animation file the scene was to be saved into.
        return formatted(dgettext(kMessageDomain,
                                  "%s: an animation file cannot hold this scene's figures and placements; save it "
                                  "as a scene (.zscene)"),
                         status.name.c_str());
    }
    // Reached by a code that has no case above; the caller gets an empty string, not a made-up
    // message.
    return std::string();
}
