// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "panel/menus/undo_captions.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

namespace {

// Gives the Edit menu its Undo and Redo texts from the session's history. The history names an
// action by number, the number picks a row of captions, and the chosen text is translated at the
// moment of asking. The table therefore holds untranslated strings, marked only so that they are
// collected for translation. When no action matches, the caption falls back to the bare word,
// except that Undo may first say which step cut the history off.
struct ActionCaptions {
    const char* undo;
    const char* redo;
    const char* lost;   // when the step did not fit and cut off the history; null: never that large
};

// Indexed by DocumentAction.
const ActionCaptions kCaptions[] = {
    {N_("Undo Change of XY angle"), N_("Redo Change of XY angle"), nullptr},
    {N_("Undo Change of YZ angle"), N_("Redo Change of YZ angle"), nullptr},
    {N_("Undo Change of ZX angle"), N_("Redo Change of ZX angle"), nullptr},
    {N_("Undo Change of limb length"), N_("Redo Change of limb length"), nullptr},
    {N_("Undo Change of interval"), N_("Redo Change of interval"), nullptr},
    {N_("Undo Change of frequency"), N_("Redo Change of frequency"), nullptr},
    {N_("Undo Change of interpolation type"), N_("Redo Change of interpolation type"), nullptr},
    {N_("Undo Paste"), N_("Redo Paste"), nullptr},
    {N_("Undo Delete Frame"), N_("Redo Delete Frame"), nullptr},
    {N_("Undo New Frame"), N_("Redo New Frame"), nullptr},
    {N_("Undo Duplicate Frame"), N_("Redo Duplicate Frame"), nullptr},
    {N_("Undo Load"), N_("Redo Load"), N_("Load cannot be undone")},
    {N_("Undo New Document"), N_("Redo New Document"), N_("New Document cannot be undone")},
    {N_("Undo Turn of limb"), N_("Redo Turn of limb"), nullptr},
    {N_("Undo Mirror Pose"), N_("Redo Mirror Pose"), nullptr},
    {N_("Undo Copy Right Side to Left"), N_("Redo Copy Right Side to Left"), nullptr},
    {N_("Undo Copy Left Side to Right"), N_("Redo Copy Left Side to Right"), nullptr},
    {N_("Undo Reset Limb"), N_("Redo Reset Limb"), nullptr},
    {N_("Undo Reset Frame"), N_("Redo Reset Frame"), nullptr},
    {N_("Undo Move Frame"), N_("Redo Move Frame"), nullptr},
    {N_("Undo Reach"), N_("Redo Reach"), nullptr},
    {N_("Undo Change of position X"), N_("Redo Change of position X"), nullptr},
    {N_("Undo Change of position Y"), N_("Redo Change of position Y"), nullptr},
    {N_("Undo Change of position Z"), N_("Redo Change of position Z"), nullptr},
    {N_("Undo Change of facing"), N_("Redo Change of facing"), nullptr},
    {N_("Undo Move of figure"), N_("Redo Move of figure"), nullptr},
    {N_("Undo Turn of figure"), N_("Redo Turn of figure"), nullptr},
    {N_("Undo Shortest Turns"), N_("Redo Shortest Turns"), nullptr},
    {N_("Undo Add Figure"), N_("Redo Add Figure"), N_("Add Figure cannot be undone")},
    {N_("Undo Add Figure From File"), N_("Redo Add Figure From File"), N_("Add Figure From File cannot be undone")},
    {N_("Undo Remove Figure"), N_("Redo Remove Figure"), N_("Remove Figure cannot be undone")},
    {N_("Undo Rename Figure"), N_("Redo Rename Figure"), N_("Rename Figure cannot be undone")},
    {N_("Undo Colour of Figure"), N_("Redo Colour of Figure"), N_("Colour of Figure cannot be undone")},
    {N_("Undo Apply Pose"), N_("Redo Apply Pose"), nullptr},
    {N_("Undo Apply Pose to Limb"), N_("Redo Apply Pose to Limb"), nullptr},
    {N_("Undo Timing"), N_("Redo Timing"), nullptr},
};

// The number is used directly as the row, so the table must keep the order of DocumentAction: 0 is
// the XY angle, 11 is Load. A new action needs its row at the same place, or the captions after it
// shift by one.
const ActionCaptions* captionsOf(std::int32_t action) {
    // Null covers both a negative number and one past the table's end; callers take it as having
    // no caption to show.
    if (action < 0 || action >= std::int32_t(G_N_ELEMENTS(kCaptions))) return nullptr;
    return &kCaptions[action];
}

}  // namespace

std::string undoCaption() {
    // A step that can be undone comes first; a lost one is mentioned only when there is none.
    if (const ActionCaptions* captions = captionsOf(session.history.undoAction())) return translate(captions->undo);
    const ActionCaptions* lost = captionsOf(session.history.lostAction());
    // Most rows have no lost text, so the row and its text are both checked. With nothing to undo
    // and Load (11) lost, the result is "Load cannot be undone"; with Paste (7) it would be plain
    // "Undo".
    if (lost != nullptr && lost->lost != nullptr) return translate(lost->lost);
    return translate(N_("Undo"));
}

// Redo has no counterpart to the lost text: it is either the action's caption or the bare word.
std::string redoCaption() {
    if (const ActionCaptions* captions = captionsOf(session.history.redoAction())) return translate(captions->redo);
    return translate(N_("Redo"));
}
