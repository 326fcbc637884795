// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/scene_file.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "panel/dialogs/file_chooser.h"
#include "panel/files/document_files.h"
#include "panel/menus/recent_files.h"
#include "panel/message_line.h"
#include "panel/panel_refresh.h"

#include "panel/dialogs/question_dialog.h"
#include "panel/document_name.h"
#include "panel/files/document_load.h"
#include "panel/files/document_recovery.h"
#include "panel/files/file_messages.h"
#include "panel/panel_widgets.h"
#include "panel/panel_window.h"
#include "panel/translate.h"
#include "reasons/reason.h"

#include <cstdint>
#include <string>

namespace {

// The answers of the unsaved-changes dialog besides GTK_RESPONSE_CANCEL.
enum UnsavedAnswer { kSaveAnswer = 1, kDontSaveAnswer = 2 };

// The unsaved-changes question, with %s for the document's name.
const char* questionBefore(NextStep next) {
    switch (next) {
    case kClosingEditor:
        break;
    case kOpeningFile:
        return translate("Save changes to %s before opening another file?");
    case kLoadingFile:
        return translate("Save changes to %s before loading another file?");
    case kStartingAnew:
        return translate("Save changes to %s before starting a new animation?");
    }
    return translate("Save changes to %s before closing?");
}

// A dialog of askToKeepChanges is up: a second request (Escape still held,
// Ctrl+Q pressed again) waits for its answer instead of stacking another.
bool asking = false;

GtkWindow* panelParent() { return panelWindow != nullptr ? GTK_WINDOW(panelWindow) : nullptr; }

std::string enteredName() {
    if (panelWidgets.entryfile == nullptr) return std::string();
    return gtk_entry_get_text(GTK_ENTRY(panelWidgets.entryfile));
}

// The answer of the question whether to save a scene as one instead.
constexpr gint kSaveAsSceneAnswer = 1;

// A scene that an animation file cannot hold, under an animation file's
// name: whether to save it as `scene` instead.
bool askToSaveAsScene(const std::string& name, const std::string& scene) {
    GtkWidget* dialog = gtk_message_dialog_new(
        panelParent(), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), GTK_MESSAGE_QUESTION,
        GTK_BUTTONS_NONE, translate("Save the scene as %s instead?"), displayNameOf(scene).c_str());
    gtk_message_dialog_format_secondary_text(
        GTK_MESSAGE_DIALOG(dialog),
        translate("An animation file such as %s holds one figure that stays in its place; this scene's other "
                  "figures and placements would be lost."),
        displayNameOf(name).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), translate("Save as Scene"));
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), translate("_Cancel"), GTK_RESPONSE_CANCEL,
                           translate("Save as _Scene"), kSaveAsSceneAnswer, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), kSaveAsSceneAnswer);
    const gint answer = askQuestion(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return answer == kSaveAsSceneAnswer;
}

bool saveTo(std::string name) {
    const EditorState* state = editableState();
    if (state == nullptr) return false;
    // Never an animation file that drops figures or placements.
    if (!isSceneFileName(name) && !fitsAnimationFile(*state->scene)) {
        const std::string scene = sceneFileNameFor(name);
        if (!askToSaveAsScene(name, scene)) return false;
        name = scene;
        showFileName(name.c_str());
    }
    Outcome status;
    if (saveDocumentTo(name, &status) != 0) {
        showFailure(describe(status));
        return false;
    }
    rememberRecentFile(name.c_str());
    showMessage(savedMessage(displayNameOf(name), state->scene->count()));
    return true;
}

// The entry's name, else the document's, else one the user chooses.
bool saveUnderItsName() {
    std::string name = enteredName();
    if (name.empty()) name = documentName();
    if (name.empty()) {
        name = chooseFileToSave(panelParent(), std::string(), !fitsAnimationFile(*editableState()->scene));
        if (name.empty()) return false;
        showFileName(name.c_str());
    }
    return saveTo(name);
}

// A refused file, one that holds no frames and a cancelled load leave the
// frames being edited, their name and their undo history as they were
// (loadDocumentFrom).
void loadFile(const std::string& name) {
    if (editableState() == nullptr) return;
    Outcome status;
    const std::int32_t read = loadShowingProgress(name, &status);
    if (read < 0 && status.code == kFileLoadCancelled) {
        showMessage(loadCancelledMessage(displayNameOf(name)));
    } else if (read < 0) {
        showFailure(describe(status));
    } else {
        showFileName(name.c_str());
        rememberRecentFile(name.c_str());
        showMessage(loadedMessage(displayNameOf(name), read));
    }
}

}  // namespace

bool askToKeepChanges(NextStep next) {
    if (!documentChanged()) return true;
    if (asking) return false;
    asking = true;
    GtkWidget* dialog =
        gtk_message_dialog_new(panelParent(), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                               GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, questionBefore(next),
                               documentDisplayName().c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                             translate("If you don't save, your changes will be lost."));
    gtk_window_set_title(GTK_WINDOW(dialog), translate("Unsaved Changes"));
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), translate("Do_n't Save"), kDontSaveAnswer, translate("_Cancel"),
                           GTK_RESPONSE_CANCEL, translate("_Save"), kSaveAnswer, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), kSaveAnswer);
    const gint answer = askQuestion(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    asking = false;
    if (answer == kDontSaveAnswer) return true;
    if (answer == kSaveAnswer) return saveUnderItsName();
    return false;
}

void newDocument() {
    if (editableState() == nullptr || !askToKeepChanges(kStartingAnew)) return;
    makeNewDocument();
    showFileName("");
    showMessage(std::string());
}

void openDocument() {
    if (editableState() == nullptr || !askToKeepChanges(kOpeningFile)) return;
    const std::string name = chooseFileToOpen(panelParent());
    if (!name.empty()) loadFile(name);
}

void openRecentDocument(const char* name) {
    if (editableState() == nullptr || !askToKeepChanges(kOpeningFile)) return;
    loadFile(name);
}

// The Load button: the entry's name, asking first when changes would go.
void loadEnteredFile() {
    if (editableState() == nullptr) return;
    const std::string name = enteredName();
    if (name.empty()) {
        showFailure(describe(Outcome::of(kFileNameEmpty)));
        return;
    }
    if (askToKeepChanges(kLoadingFile)) loadFile(name);
}

void saveDocument() {
    if (editableState() == nullptr) return;
    saveUnderItsName();
    refreshPanel();
}

void saveDocumentAs() {
    if (editableState() == nullptr) return;
    const std::string suggested = enteredName().empty() ? documentName() : enteredName();
    const std::string name = chooseFileToSave(panelParent(), suggested, !fitsAnimationFile(*editableState()->scene));
    if (name.empty()) return;
    showFileName(name.c_str());
    saveTo(name);
    refreshPanel();
}

void quitEditor() {
    if (!askToKeepChanges(kClosingEditor)) return;
    // Saved, or dropped on purpose: nothing is left to recover.
    stopRecovery(false);
    gtk_main_quit();
}
