// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/files/document_recovery.h"

#include "anim/animation_bytes.h"
#include "anim/animation_snapshot.h"
#include "anim/scene_file.h"
#include "editing/editing_session.h"
#include "editing/session_changes.h"
#include "panel/dialogs/recovery_offer.h"
#include "panel/message_line.h"
#include "panel/translate.h"
#include "reasons/reason.h"
#include "recovery/recovery_directory.h"
#include "recovery/recovery_lock.h"
#include "recovery/recovery_schedule.h"
#include "storage/background_write.h"
#include "storage/file_report.h"
#include "storage/new_file.h"

#include <glib.h>
#include <unistd.h>

#include <cstdio>

#include <cstdint>
#include <vector>

namespace {

struct RecoveryKeeper {
    bool active = false;
    RecoveryFiles files;
    RecoveryLock lock;
    BackgroundWrite write;
    guint timer = 0;
    bool failing = false;   // the last write failed and said so
    // The write under way is of the scene file, from these bytes.
    bool writingScene = false;
    std::vector<unsigned char> sceneBytes;
};

RecoveryKeeper keeper;

std::uint32_t now() { return static_cast<std::uint32_t>(g_get_monotonic_time() / 1000); }

const FrameSequence* editedDocument() {
    return session.state.scene != nullptr && session.state.scene != nullptr ? &session.state.scene->poses(0) : nullptr;
}

// Every change that can make the document differ from its file, or make it
// match again, comes with kHistoryChanged.
void followSessionInRecovery(unsigned changes) {
    if ((changes & kHistoryChanged) != 0) followDocumentInRecovery();
}

// As an absolute path, so that a later start in another working directory
// saves the recovered document where it came from.
std::string absoluteName(const std::string& name) {
    if (name.empty()) return name;
    gchar* absolute = g_canonicalize_filename(name.c_str(), nullptr);
    std::string result = absolute;
    g_free(absolute);
    return result;
}

// The copy is the user's alone and replaces whatever is at its name, a link
// included, never what a link points to.
std::int32_t writePrivateCopy(const char* name, const unsigned char* data, std::size_t size, Outcome* status) {
    Outcome why;
    // Its only refusals are the system's, about the copy or its temporary file.
    if (replaceRecoveryFile(name, data, size, &why) != 0) {
        return reportSystemError(status, kFileWriteFailed, why.name.c_str(), why.error);
    }
    return reportSuccess(status);
}

void reportWrite(bool written, const std::string& reason) {
    if (written) {
        keeper.failing = false;
        return;
    }
    if (keeper.failing) return;
    keeper.failing = true;
    gchar* text = g_strdup_printf(translate("Unsaved changes not kept for recovery: %s"), reason.c_str());
    showFailure(text);
    g_free(text);
}

void stopTimer() {
    if (keeper.timer != 0) g_source_remove(keeper.timer);
    keeper.timer = 0;
}

void writeCopy();

// No unsaved changes: no copy. A write still running finishes first; its
// end comes back here.
void settle() {
    session.recoverySchedule.settled();
    stopTimer();
    if (!keeper.write.running()) removeRecoveryDocument(keeper.files);
}

gboolean onRecoveryTimer(gpointer) {
    keeper.timer = 0;
    if (session.recoverySchedule.due(now())) {
        writeCopy();
    } else if (session.recoverySchedule.pending && !session.recoverySchedule.writing) {
        keeper.timer = g_timeout_add(session.recoverySchedule.waitFrom(now()), onRecoveryTimer, nullptr);
    }
    return G_SOURCE_REMOVE;
}

void armTimer() {
    if (keeper.timer != 0 || !session.recoverySchedule.pending || session.recoverySchedule.writing) return;
    keeper.timer = g_timeout_add(session.recoverySchedule.waitFrom(now()), onRecoveryTimer, nullptr);
}

// Back on the main thread once the writing thread is done.
gboolean onCopyWritten(gpointer) {
    if (!keeper.write.running()) return G_SOURCE_REMOVE;
    Outcome status;
    const bool written = keeper.write.finish(&status) == 0;
    session.recoverySchedule.writeEnded();
    reportWrite(written, describe(status));
    // The copy of the other kind is older now.
    if (written) std::remove(keeper.files.documentOf(!keeper.writingScene).c_str());
    // Only changes made meanwhile call for another write.
    if (documentChanged()) {
        armTimer();
    } else {
        settle();
    }
    return G_SOURCE_REMOVE;
}

void announceWritten(void*) { g_idle_add(onCopyWritten, nullptr); }

void makeSnapshot(void*) { session.recoverySnapshot.makeAll(); }

// Whether the copy is to be the scene file: an animation file would lose
// figures, placements, names or colours.
bool copyIsScene() { return !fitsAnimationFile(*session.state.scene); }

// The bytes of an animation file are made on the writing thread too, while
// the preview goes on drawing the document; a change first secures the
// frames it changes (secureForRecovery), so the copy is the document of one
// moment. A scene's, small, are made here at once.
void writeCopy() {
    const FrameSequence* document = editedDocument();
    if (document == nullptr || keeper.write.running()) return;
    Outcome why;
    if (writeOriginalName(keeper.files, absoluteName(documentName()), &why) != 0) {
        session.recoverySchedule.writeStarted();
        session.recoverySchedule.writeEnded();
        reportWrite(false, describe(why));
        return;
    }
    keeper.writingScene = copyIsScene();
    if (keeper.writingScene) {
        encodeScene(*session.state.scene, keeper.sceneBytes);
        session.recoverySchedule.writeStarted();
        keeper.write.start(keeper.files.sceneDocument(), keeper.sceneBytes.data(), keeper.sceneBytes.size(), nullptr,
                           announceWritten, nullptr);
        return;
    }
    session.recoverySnapshot.begin(*document);
    session.recoverySchedule.writeStarted();
    const AnimationSnapshot& snapshot = session.recoverySnapshot;
    keeper.write.start(keeper.files.document(), snapshot.data(), snapshot.size(), makeSnapshot, announceWritten,
                       nullptr);
}

gboolean onMainLoopRunning(gpointer) {
    if (keeper.active) {
        offerStaleRecoveries(keeper.files);
        followDocumentInRecovery();
    }
    return G_SOURCE_REMOVE;
}

}  // namespace

void startRecovery(const std::string& directory) {
    if (keeper.active) return;
    Outcome why;
    if (makeRecoveryDirectory(directory, &why) != 0) {
        reportWrite(false, describe(why));
        return;
    }
    // An in-place save killed while it kept a file's old contents here
    // leaves them under a temporary name; those of dead editors go.
    removeLeftTemporaries(directory);
    keeper.write.writer = writePrivateCopy;
    keeper.files = RecoveryFiles{directory, recoveryStem(g_get_real_time(), ::getpid())};
    if (lockRecoveryFiles(keeper.files, keeper.lock, &why) != kLocked) {
        reportWrite(false, describe(why));
        return;
    }
    keeper.active = true;
    addSessionListener(followSessionInRecovery);
    // From inside the main loop, so that a signal meanwhile ends the run as
    // at any other time.
    g_idle_add(onMainLoopRunning, nullptr);
}

void followDocumentInRecovery() {
    if (!keeper.active) return;
    if (documentChanged()) {
        session.recoverySchedule.changed(now());
        armTimer();
        return;
    }
    settle();
}

void stopRecovery(bool keepUnsaved) {
    if (!keeper.active) return;
    keeper.active = false;
    removeSessionListener(followSessionInRecovery);
    stopTimer();
    keeper.write.finish(nullptr);
    session.recoverySchedule.writeEnded();
    const FrameSequence* document = editedDocument();
    const bool keep = keepUnsaved && document != nullptr && documentChanged();
    if (keep && (session.recoverySchedule.pending || keeper.failing)) {
        Outcome why;
        std::vector<unsigned char> bytes;
        const bool scene = copyIsScene();
        if (scene) {
            encodeScene(*session.state.scene, bytes);
        } else {
            encodeAnimation(*document, bytes);
        }
        writeOriginalName(keeper.files, absoluteName(documentName()), &why);
        if (replaceRecoveryFile(keeper.files.documentOf(scene), bytes.data(), bytes.size(), &why) == 0) {
            std::remove(keeper.files.documentOf(!scene).c_str());
        }
    }
    if (!keep) removeRecoveryDocument(keeper.files);
    removeLockFile(keeper.files, keeper.lock);
}

bool recoveryWriteRunning() { return keeper.write.running(); }

const RecoveryFiles* recoveryFiles() { return keeper.active ? &keeper.files : nullptr; }
