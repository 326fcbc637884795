// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editor.h"

#include "anim/easing.h"
#include "core/editor_export.h"
#include "core/install_paths.h"
#include "panel/document_commands.h"
#include "panel/file_messages.h"
#include "panel/panel.h"
#include "panel/translate.h"
#include "pose/standing_pose.h"
#include "preview/preview_window.h"
#include "reasons/file_reason.h"
#include "reasons/formatted.h"

#include <glib.h>

#include <cstdio>
#include <string>

HtmlLog htmlLog;
EditorState editor;
FrameSequence document;

namespace {

constexpr char kWorkingAnimation[] = "generic.sff";
constexpr char kLogName[] = "cspl.htm";
// A log that cannot be written is said once, at start-up or at shutdown.
bool logFailureSaid = false;

// Loads `path` into the document, its hierarchy built. A file that is
// refused or holds no frame leaves its reason in `why`.
bool loadAnimation(const std::string& path, std::string& why) {
    FileStatus status;
    const std::int32_t read = document.loadReplacing(path.c_str(), &status);
    if (read < 0) {
        why = describeFileStatus(status);
        return false;
    }
    if (read == 0) {
        why = formatted(translate("%s: holds no frames"), path.c_str());
        return false;
    }
    return true;
}

std::int32_t loadDefaultAnimation(const char* installationDir) {
    std::string workingWhy;
    if (loadAnimation(kWorkingAnimation, workingWhy)) return 0;

    const std::string installed = defaultAnimationPath(installationDir);
    std::string installedWhy;
    if (loadAnimation(installed, installedWhy)) {
        // TRANSLATORS: why generic.sff could not be loaded, then the installed animation used instead.
        std::fprintf(stderr, translate("zorvalit: %s; using %s\n"), workingWhy.c_str(), installed.c_str());
        return -1;
    }
    // What a file changed while it was read left behind goes too.
    document.clear();
    document.append(standingFrame());
    document.rebuildHierarchy(kLimbParents);
    std::fprintf(stderr, translate("zorvalit: %s; %s; using a built-in standing figure\n"), workingWhy.c_str(),
                 installedWhy.c_str());
    return -1;
}

// The file named on the command line, else the default animation; a file
// that fails is said in the panel and on standard error. Its name goes into
// the Filename entry only when it loaded.
std::int32_t loadNamedAnimation(const char* file, const char* installationDir) {
    std::string why;
    if (loadAnimation(file, why)) {
        showFileName(file);
        return 0;
    }
    showFailure(why);
    loadDefaultAnimation(installationDir);
    return -1;
}

}  // namespace

std::int32_t initEditor(const char* installationDir, const char* file) {
    htmlLog.open(kLogName);
    htmlLog.setColor(0, 255, 0);
    htmlLog.flush();
    editor.reset(&document);
    const std::int32_t result =
        file != nullptr ? loadNamedAnimation(file, installationDir) : loadDefaultAnimation(installationDir);
    editorState = &editor;
    refreshPanel();
    // Whatever was read, a Save writes the working directory's generic.sff,
    // never the installed copy.
    startEditingDocument(file != nullptr && result == 0 ? file : kWorkingAnimation);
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
    htmlLog.close();
    if (htmlLog.error != 0 && !logFailureSaid) {
        std::fprintf(stderr, "zorvalit: %s\n", logFailedMessage(kLogName, htmlLog.error).c_str());
    }
    closePreview();
}
