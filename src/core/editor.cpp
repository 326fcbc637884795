// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editor.h"

#include "anim/easing.h"
#include "anim/scene_file.h"
#include "core/editor_export.h"
#include "core/install_paths.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "panel/files/file_messages.h"
#include "panel/message_line.h"
#include "panel/panel_refresh.h"
#include "panel/workplace/workplace.h"
#include "pose/standing_pose.h"
#include "preview/preview_window.h"
#include "reasons/reason.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

HtmlLog htmlLog;

namespace {

constexpr char kWorkingAnimation[] = "generic.sff";
constexpr char kLogName[] = "cspl.htm";
// A log that cannot be written is said once, at start-up or at shutdown.
bool logFailureSaid = false;

// Loads `path` into the document, its hierarchy built: a scene file as it
// is, anything else as an animation file's one-figure scene. A file that is
// refused or holds no frame leaves its reason in `why`.
bool loadAnimation(const std::string& path, Outcome* why) {
    if (isSceneFileName(path)) {
        Scene scene;
        const std::int32_t read = loadScene(path.c_str(), scene, why);
        if (read == 0) *why = Outcome::of(kFileNoFramesAtStart, path);
        if (read > 0) session.scene = std::move(scene);
        return read > 0;
    }
    FrameSequence loaded;
    const std::int32_t read = loaded.loadReplacing(path.c_str(), why);
    if (read == 0) *why = Outcome::of(kFileNoFramesAtStart, path);
    if (read > 0) session.scene = Scene::ofSequence(std::move(loaded));
    return read > 0;
}

// What became of the working directory's generic.sff at start-up.
enum class WorkingFile { kLoaded, kMissing, kRefused };

// Loads generic.sff, else the installed default, else the built-in figure;
// `said` gets the line that says what was used instead.
WorkingFile loadDefaultAnimation(const char* installationDir, std::string& said) {
    Outcome workingWhy;
    if (loadAnimation(kWorkingAnimation, &workingWhy)) return WorkingFile::kLoaded;
    const bool missing = ::access(kWorkingAnimation, F_OK) != 0 && errno == ENOENT;

    const std::string installed = defaultAnimationPath(installationDir);
    Outcome installedWhy;
    if (loadAnimation(installed, &installedWhy)) {
        said = fallbackMessage(describe(workingWhy), installed);
    } else {
        FrameSequence standing;
        standing.append(standingFrame());
        standing.rebuildHierarchy(kLimbParents);
        session.scene = Scene::ofSequence(std::move(standing));
        said = builtInFallbackMessage(describe(workingWhy), describe(installedWhy));
    }
    return missing ? WorkingFile::kMissing : WorkingFile::kRefused;
}

// The file named on the command line, else the default animation; 0 when
// the file asked for (generic.sff without one) loaded. A file that fails is
// said in the panel and on standard error; its name goes into the Filename
// entry only when it loaded. `name` gets what a Save writes: the file that
// loaded, else the working directory's generic.sff (never the installed
// copy). A generic.sff that is there but was not opened is the user's: it is
// said in the message line too, and the document in its place is untitled,
// so that a Save asks for a name instead of writing over it.
std::int32_t loadStartDocument(const char* installationDir, const char* file, std::string& name) {
    Outcome fileWhy;
    if (file != nullptr) {
        if (loadAnimation(file, &fileWhy)) {
            showFileName(file);
            name = file;
            return 0;
        }
        showFailure(describe(fileWhy));
    }
    std::string said;
    const WorkingFile working = loadDefaultAnimation(installationDir, said);
    if (working != WorkingFile::kLoaded) std::fprintf(stderr, "zorvalit: %s\n", said.c_str());
    if (working == WorkingFile::kRefused) {
        showMessage(file != nullptr ? describe(fileWhy) + "; " + said : said);
        name.clear();
    } else {
        name = kWorkingAnimation;
    }
    return file == nullptr && working == WorkingFile::kLoaded ? 0 : -1;
}

}  // namespace

std::int32_t initEditor(const char* installationDir, const char* file) {
    htmlLog.open(kLogName);
    htmlLog.setColor(0, 255, 0);
    htmlLog.flush();
    // Handlers the load sets off leave the document alone until it is whole.
    session.state.reset(nullptr);
    std::string name;
    const std::int32_t result = loadStartDocument(installationDir, file, name);
    session.state.scene = &session.scene;
    refreshPanel();
    startEditingDocument(name.c_str());
    fillEasingTable();
    // After the document's messages, so that it stays in the message line.
    if (htmlLog.error != 0) {
        showFailure(logFailedMessage(kLogName, htmlLog.error));
        logFailureSaid = true;
    }
    return result;
}

void shutdownEditor(char* installationDir) {
    // Quitting stops an export half way: it leaves no file.
    cancelEditorExport();
    g_free(installationDir);
    // While the preview is there to say where it is.
    flushWorkplace();
    endWorkplace();
    htmlLog.close();
    if (htmlLog.error != 0 && !logFailureSaid) {
        std::fprintf(stderr, "zorvalit: %s\n", logFailedMessage(kLogName, htmlLog.error).c_str());
    }
    closePreview();
}
