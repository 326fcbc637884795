// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/recovery_offer.h"

#include "anim/scene_file.h"
#include "editing/file_commands.h"
#include "panel/dialogs/question_dialog.h"
#include "panel/document_name.h"
#include "panel/files/file_messages.h"
#include "panel/message_line.h"
#include "panel/panel_window.h"
#include "panel/translate.h"
#include "reasons/reason.h"
#include "recovery/stale_recovery.h"

#include <fcntl.h>
#include <glib.h>
#include <libintl.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace {

std::string localTime(std::time_t when) {
    GDateTime* time = g_date_time_new_from_unix_local(static_cast<gint64>(when));
    if (time == nullptr) return std::string();
    // TRANSLATORS: when the recovery copy was made, in the notation of GLib's
    // g_date_time_format. "%c" is the form of the locale's LC_TIME, which
    // names days and months in that locale's language: where it may not be
    // the language of the translation, write the date in numbers
    // ("%d.%m.%Y, %H:%M").
    // xgettext:no-c-format
    gchar* text = g_date_time_format(time, translate("%c"));
    g_date_time_unref(time);
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

// The whole path, since a Recover makes it the file Save writes.
std::string shownName(const StaleRecovery& stale) {
    if (stale.originalName.empty()) return translate("Untitled");
    gchar* shown = g_filename_display_name(stale.originalName.c_str());
    std::string result = shown;
    g_free(shown);
    return result;
}

gint askAboutRecovery(const StaleRecovery& stale, std::int32_t frames) {
    GtkWidget* dialog = gtk_message_dialog_new(panelWindow != nullptr ? GTK_WINDOW(panelWindow) : nullptr,
                                               GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                               translate("Recover unsaved changes to %s?"), shownName(stale).c_str());
    gtk_message_dialog_format_secondary_text(
        GTK_MESSAGE_DIALOG(dialog),
        dngettext("quorvantel", "The editor that had it open ended without saving. Its copy from %s holds %d frame.",
                  "The editor that had it open ended without saving. Its copy from %s holds %d frames.",
                  static_cast<unsigned long>(frames)),
        localTime(stale.savedAt).c_str(), int(frames));
    gtk_window_set_title(GTK_WINDOW(dialog), translate("Recover Unsaved Changes"));
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), translate("_Discard"), kDiscardAnswer, translate("_Recover"),
                           kRecoverAnswer, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), kRecoverAnswer);
    const gint answer = askQuestion(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return answer;
}

gint askAboutUnreadable(const StaleRecovery& stale, const std::string& reason) {
    GtkWidget* dialog = gtk_message_dialog_new(panelWindow != nullptr ? GTK_WINDOW(panelWindow) : nullptr,
                                               GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s",
                                               translate("Discard unsaved changes that cannot be read?"));
    gtk_message_dialog_format_secondary_text(
        GTK_MESSAGE_DIALOG(dialog),
        translate("An editor that ended without saving left a copy that cannot be read:\n%s\n\nKept, it stays in "
                  "%s for a look by hand, and no later start asks about it again."),
        reason.c_str(), stale.files.directory.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), translate("Unreadable Unsaved Changes"));
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), translate("_Discard"), kDiscardAnswer, translate("_Keep"),
                           kKeepAnswer, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), kKeepAnswer);
    const gint answer = askQuestion(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return answer;
}

// Asked once: Keep is remembered, Discard removes the set, closing the
// dialog asks again at the next start.
void offerUnreadable(StaleRecovery& stale, const std::string& reason) {
    if (stale.keptUnreadable) return;
    const gint answer = askAboutUnreadable(stale, reason);
    Outcome why;
    if (answer == kDiscardAnswer) {
        discardStaleRecovery(stale);
    } else if (answer == kKeepAnswer && keepUnreadableRecovery(stale, &why) != 0) {
        showFailure(describe(why));
    }
}

// The copy, opened only as a regular file of the user's and never through a
// link, as a scene whatever its kind; its frame count, or 0 with the reason
// in `why`.
std::int32_t loadCopy(const StaleRecovery& stale, Scene& recovered, Outcome* why) {
    const std::string name = staleDocument(stale);
    const int fd = openRecoveryFile(name, O_RDONLY, why);
    if (fd < 0) return 0;
    std::int32_t frames = 0;
    if (stale.scene) {
        frames = loadOpenScene(fd, name.c_str(), recovered, why);
    } else {
        FrameSequence sequence;
        frames = sequence.loadReplacingOpen(fd, name.c_str(), why);
        if (frames > 0) recovered = Scene::ofSequence(std::move(sequence));
    }
    ::close(fd);
    if (frames == 0) *why = Outcome::of(kFileNoFrames, name);
    return frames > 0 ? frames : 0;
}

// As a load would, but the document keeps counting as changed: it holds
// what was never saved.
void openRecovered(Scene& recovered, const StaleRecovery& stale) {
    const std::int32_t frames = recovered.count();
    if (openRecoveredDocument(recovered, stale.originalName) != 0) return;
    showFileName(stale.originalName.c_str());
    showMessage(recoveredMessage(documentDisplayName(), frames));
}

}  // namespace

void offerStaleRecoveries(const RecoveryFiles& own) {
    std::vector<StaleRecovery> found = findStaleRecoveries(own.directory, own.stem);
    for (StaleRecovery& stale : found) {
        Scene recovered;
        Outcome why = stale.unreadable;
        const std::int32_t frames = why.ok() ? loadCopy(stale, recovered, &why) : 0;
        if (frames == 0) {
            offerUnreadable(stale, describe(why));
            continue;
        }
        const gint answer = askAboutRecovery(stale, frames);
        if (answer == kDiscardAnswer) {
            discardStaleRecovery(stale);
            continue;
        }
        if (answer != kRecoverAnswer) continue;
        Outcome refused;
        if (adoptStaleRecovery(stale, own, &refused) != 0) showFailure(describe(refused));
        openRecovered(recovered, stale);
        return;
    }
}
