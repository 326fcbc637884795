// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"
#include "question_answers.h"

#include "anim/scene_file.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/history_commands.h"
#include "panel/dialogs/file_chooser.h"
#include "panel/files/document_files.h"
#include "panel/files/document_load.h"
#include "panel/menus/undo_captions.h"
#include "panel/panel_widgets.h"
#include "pose/standing_pose.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr char kTitle[] = "Zorvalit   O-|-<    ver 0.2.2";
// The answers of the unsaved-changes question, as its buttons give them.
constexpr gint kSave = 1;
// Must match the response numbers the question's buttons carry; the test of the question's buttons
// checks them.
constexpr gint kDontSave = 2;

// Lets a test tell that a file chooser was or was not opened; SetUp sets it back to 0.
int choosersRun = 0;

// Takes the place of gtk_dialog_run for file choosers, so no test waits for a person; it answers
// as if Cancel were pressed.
gint cancelChooser(GtkDialog*) {
    ++choosersRun;
    return GTK_RESPONSE_CANCEL;
}

// The panel window, for the events a question's answer sends.
GtkWidget* panelWindowToSendTo = nullptr;

// Needs panelWindowToSendTo set to a window that is already realised, since the X connection is
// taken from its GDK window.
Display* panelDisplay() { return GDK_WINDOW_XDISPLAY(gtk_widget_get_window(panelWindowToSendTo)); }

// An event for the panel window, sent through the X server: it waits among
// the events until something reads them, here the load that follows.
void sendToPanel(XEvent& event, long mask) {
    // Filled in here for every event, so the callers set just what is particular to theirs.
    event.xany.display = panelDisplay();
    event.xany.window = GDK_WINDOW_XID(gtk_widget_get_window(panelWindowToSendTo));
    XSendEvent(event.xany.display, event.xany.window, True, mask, &event);
    // Waits until the server has dealt with the request, so the event is on its way before the
    // question's answer returns and the load begins.
    XSync(event.xany.display, False);
}

// Sent as a raw X event because the load is running inside the click handler at that time, and a
// call into GTK from the test could not arrive in the middle of it.
void pressEscapeInPanel() {
    XEvent event{};
    event.xkey.type = KeyPress;
    event.xkey.root = DefaultRootWindow(panelDisplay());
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    // An X key event carries a keycode and not a symbol, and the code for Escape depends on the
    // server's keyboard map.
    event.xkey.keycode = XKeysymToKeycode(panelDisplay(), XK_Escape);
    sendToPanel(event, KeyPressMask);
}

// As a window manager asks a window to close.
void closePanel() {
    Display* display = panelDisplay();
    XEvent event{};
    event.xclient.type = ClientMessage;
    // The form of a close request under the window manager conventions: a WM_PROTOCOLS message of
    // 32-bit items, with WM_DELETE_WINDOW first and a time second.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty mask the server delivers the event to the client that made the window,
    // whatever events that client selected.
    sendToPanel(event, NoEventMask);
}

// Escape pressed in the preview, as the editor core reports it; the bar as
// the load showed it when it asked.
double barWhenAsked = -1.0;
bool escapeInPreview() {
    // Noted at each call, so after a load it holds the value from the last time the load asked.
    // The test sets -1 beforehand, which no progress bar shows.
    barWhenAsked = gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(panelWidgets.progressbar1));
    return true;
}

// Runs against a shown panel with both dialog runners replaced: questions take their answers from
// `answers` and record what was asked, and file choosers are cancelled.
class DocumentFilesTest : public ShownPanelTest {
protected:
    void SetUp() override {
        ShownPanelTest::SetUp();
        ASSERT_FALSE(temp.path.empty());
        // Points the shared question helper at this test's own answers, so nothing carries over
        // from another test.
        questionAnswers = &answers;
        questionRunner = answerQuestion;
        choosersRun = 0;
        fileDialogRunner = cancelChooser;
        // Names the document walk.sff, but nothing here writes that file; tests can take its
        // appearance on disk as proof of a save.
        startEditingDocument(walk.c_str());
    }
    void TearDown() override {
        previewEscapePressed = nullptr;
        panelWindowToSendTo = nullptr;
        // The runners and pointers are globals that outlive the fixture, so they go back before
        // `answers` is destroyed; a later question would otherwise reach into a dead object.
        questionRunner = gtk_dialog_run;
        fileDialogRunner = gtk_dialog_run;
        questionAnswers = nullptr;
        ShownPanelTest::TearDown();
    }

    void typeName(const std::string& name) {
        gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), name.c_str());
        // Lets GTK deliver the entry's change signals before the test goes on.
        pumpEvents();
    }
    // Adds to the value shown instead of setting a fixed one, so a second call in the same test is
    // a change again.
    void change() { setSpin("spinxy", shown("spinxy") + 50); }
    std::string title() const { return gtk_window_get_title(GTK_WINDOW(window)); }
    // The document as save writes it, for comparing with files on disk.
    std::string documentBytes() const {
        // Saves through the sequence itself and not through the editor's command, so the document
        // keeps its name and its unsaved mark.
        const std::string copy = temp.file("expected.sff");
        EXPECT_EQ(document().save(copy.c_str()), 0);
        return readFile(copy);
    }

    const TempDir temp{"zorvalit-document()"};
    const std::string walk = temp.file("walk.sff");
    QuestionAnswers answers;
};

TEST_F(DocumentFilesTest, TheTitleNamesTheDocumentAndMarksUnsavedChanges) {
    EXPECT_EQ(title(), std::string(kTitle) + " - walk.sff");
    change();
    EXPECT_TRUE(documentChanged());
    EXPECT_EQ(title(), std::string(kTitle) + " - *walk.sff");
    // Undoing the one change brings back the saved state, and the star goes with it, without a
    // save.
    undoChange();
    EXPECT_EQ(title(), std::string(kTitle) + " - walk.sff");

    // A save under another name renames the document.
    change();
    typeName(temp.file("other.sff"));
    click("buttonsave");
    EXPECT_EQ(documentName(), temp.file("other.sff"));
    EXPECT_EQ(title(), std::string(kTitle) + " - other.sff");
    EXPECT_EQ(messageLineText(), "Saved other.sff: 5 frames");
}

TEST_F(DocumentFilesTest, WithoutUnsavedChangesNothingIsAsked) {
    EXPECT_TRUE(askToKeepChanges(kClosingEditor));
    change();
    undoChange();   // back to what was loaded
    EXPECT_TRUE(askToKeepChanges(kClosingEditor));
    EXPECT_TRUE(answers.asked.empty());
}

TEST_F(DocumentFilesTest, TheQuestionNamesTheDocumentAndOffersSaveDontSaveAndCancel) {
    change();
    // Without an answer in the list the question would have nothing to reply with; each test gives
    // one per question it expects.
    answers.answers = {GTK_RESPONSE_CANCEL};
    EXPECT_FALSE(askToKeepChanges(kClosingEditor));
    ASSERT_EQ(answers.asked.size(), 1u);
    const AskedQuestion& asked = answers.asked[0];
    EXPECT_EQ(asked.title, "Unsaved Changes");
    EXPECT_EQ(asked.text, "Save changes to walk.sff before closing?");
    EXPECT_EQ(asked.secondary, "If you don't save, your changes will be lost.");
    std::vector<std::pair<std::string, gint>> buttons = asked.buttons;
    // Sorted so that the test does not depend on the order the dialog lists them in; "D" sorts
    // before "_", which gives the order expected below.
    std::sort(buttons.begin(), buttons.end());
    const std::vector<std::pair<std::string, gint>> expected = {
        {"Do_n't Save", kDontSave}, {"_Cancel", GTK_RESPONSE_CANCEL}, {"_Save", kSave}};
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(asked.defaultResponse, kSave);
}

// Each command that would drop the changes says what it is about to do.
TEST_F(DocumentFilesTest, TheQuestionNamesWhatComesNext) {
    // `give` runs the command itself, and `text` is the question it must ask first.
    struct Case {
        const char* command;
        std::function<void()> give;
        const char* text;
    };
    const std::string other = temp.file("other.sff");
    const Case cases[] = {
        {"New", newDocument, "Save changes to walk.sff before starting a new animation?"},
        {"Open", openDocument, "Save changes to walk.sff before opening another file?"},
        {"Open Recent", [&] { openRecentDocument(other.c_str()); },
         "Save changes to walk.sff before opening another file?"},
        {"Load", [&] {
             typeName(other);
             loadEnteredFile();
         }, "Save changes to walk.sff before loading another file?"},
        {"Quit", quitEditor, "Save changes to walk.sff before closing?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Changed again in each round, so every command meets a document with something to lose.
        change();
        // Replaces the record along with the answers, so the count of questions below is this
        // command's alone.
        answers = QuestionAnswers{{GTK_RESPONSE_CANCEL}, {}};
        c.give();
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0].text, c.text);
        EXPECT_TRUE(documentChanged());   // cancelled: nothing happened
        // The question has to come before any file chooser, so after Cancel none may have opened.
        EXPECT_EQ(choosersRun, 0);
    }
}

TEST_F(DocumentFilesTest, EachAnswerDecidesWhetherTheCallerGoesOn) {
    struct Case {
        const char* name;
        gint answer;
        bool goesOn;
        bool saved;
    };
    const Case cases[] = {
        {"Cancel", GTK_RESPONSE_CANCEL, false, false},
        {"closed", GTK_RESPONSE_DELETE_EVENT, false, false},
        {"Don't Save", kDontSave, true, false},
        {"Save", kSave, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before each round, so a walk.sff found afterwards was written by this answer.
        std::filesystem::remove(walk);
        change();
        answers = QuestionAnswers{{c.answer}, {}};
        EXPECT_EQ(askToKeepChanges(kClosingEditor), c.goesOn);
        EXPECT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(std::filesystem::exists(walk), c.saved);
        if (c.saved) {
            EXPECT_EQ(readFile(walk), documentBytes());
        }
        // Don't Save lets the caller go on but leaves the document marked as changed: dropping the
        // changes is the caller's step, not the question's.
        EXPECT_EQ(documentChanged(), !c.saved);
    }
}

// Save in the question writes where the Save button would; when that fails
// the caller must not go on.
TEST_F(DocumentFilesTest, AnsweringSaveWithASaveThatFailsStops) {
    change();
    // Save prefers the name in the entry to the document's own, so this sends it into a directory
    // that does not exist.
    typeName(temp.file("missing/walk.sff"));
    answers.answers = {kSave};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(askToKeepChanges(kClosingEditor));
    // The failure is reported on standard error as well as in the message line; capturing it keeps
    // the expected complaint out of the test's output.
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(messageLineText(), temp.file("missing/walk.sff") + ": No such file or directory");
    EXPECT_TRUE(documentChanged());
}

// A scene that an animation file cannot hold is never written into one:
// Save asks to save it as a scene beside it instead.
TEST_F(DocumentFilesTest, SavingASceneUnderASffNameAsksToSaveItAsASceneInstead) {
    // The same number as kSave, but it answers the second question, so the order in each `answers`
    // list matters.
    constexpr gint kSaveAsScene = 1;
    struct Case {
        const char* name;
        std::function<void()> save;
        std::vector<gint> answers;
        bool savedAsScene;
    };
    const Case cases[] = {
        {"Save as Scene", saveDocument, {kSaveAsScene}, true},
        {"Cancel", saveDocument, {GTK_RESPONSE_CANCEL}, false},
        {"closed", saveDocument, {GTK_RESPONSE_DELETE_EVENT}, false},
        {"Save in the unsaved-changes question, then Save as Scene",
         [] { EXPECT_TRUE(askToKeepChanges(kClosingEditor)); }, {kSave, kSaveAsScene}, true},
        {"Save in the unsaved-changes question, then Cancel",
         [] { EXPECT_FALSE(askToKeepChanges(kClosingEditor)); }, {kSave, GTK_RESPONSE_CANCEL}, false},
    };
    const std::string pair = temp.file("walk.zscene");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startEditing(5);
        // A second figure is what an animation file cannot hold; the copy must become figure 1.
        ASSERT_EQ(scene.addCopyOf(0), 1);
        startEditingDocument(walk.c_str());
        // A round that saved leaves walk.zscene in the entry, and Save would take that name first;
        // emptied, it falls back to walk.sff.
        typeName("");
        change();
        // Taken after the change, to compare with what is read back from disk.
        const Scene edited = scene;
        answers = QuestionAnswers{c.answers, {}};
        c.save();
        // One question when Save is given directly, two when it is given in the unsaved-changes
        // question; the one looked at is the last.
        ASSERT_EQ(answers.asked.size(), c.answers.size());
        const AskedQuestion& asked = answers.asked.back();
        EXPECT_EQ(asked.title, "Save as Scene");
        EXPECT_EQ(asked.text, "Save the scene as walk.zscene instead?");
        EXPECT_EQ(asked.secondary, "An animation file such as walk.sff holds one figure that stays in its place; "
                                   "this scene's other figures and placements would be lost.");
        EXPECT_EQ(asked.defaultResponse, kSaveAsScene);
        EXPECT_FALSE(std::filesystem::exists(walk));
        EXPECT_EQ(std::filesystem::exists(pair), c.savedAsScene);
        EXPECT_EQ(documentChanged(), !c.savedAsScene);
        EXPECT_EQ(documentName(), c.savedAsScene ? pair : walk);
        if (c.savedAsScene) {
            Scene read;
            // loadScene gives the number of frames read, so this checks both that it worked and
            // that no frame was lost.
            ASSERT_EQ(loadScene(pair.c_str(), read), edited.count());
            ASSERT_EQ(read.figureCount(), 2);
            EXPECT_TRUE(sameStoredValues(read.poses(0), edited.poses(0)));
            EXPECT_TRUE(sameStoredValues(read.poses(1), edited.poses(1)));
            EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), pair.c_str());
        }
        // Removed so that the next round's check for the scene file starts from nothing.
        std::filesystem::remove(pair);
    }
}

TEST_F(DocumentFilesTest, AFittingSceneSavesIntoItsSffWithoutAQuestion) {
    // The document still has its one figure, which an animation file can hold, so Save goes
    // straight through.
    change();
    saveDocument();
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(readFile(walk), documentBytes());
    EXPECT_FALSE(std::filesystem::exists(temp.file("walk.zscene")));
}

// The Load button and Open Recent open a scene file as the scene it holds,
// and a damaged one says why and leaves the document.
TEST_F(DocumentFilesTest, LoadAndOpenRecentOpenASceneFile) {
    startEditing(3);
    ASSERT_EQ(scene.addCopyOf(0), 1);
    scene.setPlacement(1, 1, {2.0f, 0.4f, 0.0f, 3.0f});
    const Scene saved = scene;
    const std::string pair = temp.file("pair.zscene");
    ASSERT_EQ(saveScene(saved, pair.c_str()), 0);
    const std::string damaged = temp.file("damaged.zscene");
    // The first 40 bytes of a good scene file: it begins properly but ends too early.
    ASSERT_TRUE(writeFile(damaged, readFile(pair).substr(0, 40)));
    struct Case {
        const char* name;
        std::function<void(const std::string&)> open;
    };
    const Case cases[] = {
        {"Load", [&](const std::string& name) {
             typeName(name);
             loadEnteredFile();
         }},
        {"Open Recent", [](const std::string& name) { openRecentDocument(name.c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to one figure and four frames with nothing unsaved, so no question comes up and the
        // two figures below can come from the file alone.
        startEditing(4);
        startEditingDocument(walk.c_str());
        c.open(pair);
        ASSERT_EQ(scene.figureCount(), 2);
        EXPECT_TRUE(sameStoredValues(scene.poses(1), saved.poses(1)));
        EXPECT_EQ(scene.placementAt(1, 1).facing, 3.0f);
        EXPECT_EQ(documentName(), pair);

        // Loaded over the good scene, which must stay whole, name included, when the load fails.
        c.open(damaged);
        EXPECT_EQ(scene.figureCount(), 2);
        EXPECT_EQ(documentName(), pair);
        EXPECT_NE(messageLineText().find("damaged.zscene"), std::string::npos) << messageLineText();
    }
}

TEST_F(DocumentFilesTest, SaveTakesTheEntryElseTheDocumentsNameElseAsks) {
    change();
    saveDocument();   // the entry is empty
    EXPECT_EQ(readFile(walk), documentBytes());
    EXPECT_FALSE(documentChanged());

    // An empty name makes the document Untitled; with the entry empty too, Save has nowhere to
    // write and must open the chooser.
    startEditingDocument("");
    change();
    saveDocument();
    EXPECT_EQ(choosersRun, 1);
    EXPECT_TRUE(documentChanged());   // the chooser was cancelled: nothing saved
    EXPECT_EQ(title(), std::string(kTitle) + " - *Untitled");

    typeName(temp.file("typed.sff"));
    saveDocument();
    // Still 1: a name typed in the entry is enough, even for a document without one.
    EXPECT_EQ(choosersRun, 1);
    EXPECT_EQ(readFile(temp.file("typed.sff")), documentBytes());
    EXPECT_EQ(documentName(), temp.file("typed.sff"));
}

TEST_F(DocumentFilesTest, LoadAsksFirstAndCancelKeepsTheChangedDocument) {
    FrameSequence three = makeSequence(3);
    // One angle set apart, so the loaded sequence cannot be mistaken for a plain one of the same
    // length.
    three.limbsAt(0)[TORSO].angleXY = 1.5f;
    ASSERT_EQ(three.save(temp.file("three.sff").c_str()), 0);
    change();
    const FrameSequence edited = document();
    typeName(temp.file("three.sff"));

    // Used in turn by the two clicks: the first must leave everything as it is, the second must
    // load.
    answers.answers = {GTK_RESPONSE_CANCEL, kDontSave};
    click("buttonload");
    EXPECT_TRUE(sameStoredValues(document(), edited));
    EXPECT_EQ(documentName(), walk);

    click("buttonload");
    EXPECT_EQ(answers.asked.size(), 2u);
    EXPECT_TRUE(sameStoredValues(document(), three));
    EXPECT_FALSE(documentChanged());
    EXPECT_EQ(documentName(), temp.file("three.sff"));
    EXPECT_EQ(title(), std::string(kTitle) + " - three.sff");
    EXPECT_EQ(messageLineText(), "Loaded three.sff: 3 frames");
}

// Escape while a file loads, in the panel (pressed as the unsaved-changes
// question is answered) or in the preview, and closing the panel window:
// the load is cancelled, the document, its name, its unsaved state and its
// undo history stay as they were, the message line says so and the bar is
// empty again. The same load without them goes through.
TEST_F(DocumentFilesTest, EscapeDuringALoadCancelsItAndKeepsTheDocument) {
    ASSERT_EQ(makeSequence(3).save(temp.file("three.sff").c_str()), 0);
    // The same three frames as three.sff, with a second figure, so both kinds of file go through
    // the same checks.
    Scene pair = Scene::ofSequence(makeSequence(3));
    ASSERT_GE(pair.addCopyOf(0), 0);
    ASSERT_EQ(saveScene(pair, temp.file("three.zscene").c_str()), 0);
    panelWindowToSendTo = window;
    // `answer` replaces the whole question runner; two of them also send an X event that then
    // waits in the queue until the load looks for it. `preview` stands for the other source of
    // Escape and is null where it is not used.
    const struct {
        const char* where;
        gint (*answer)(GtkDialog*);
        bool (*preview)();
    } ways[] = {
        {"in the panel", [](GtkDialog*) -> gint { pressEscapeInPanel(); return kDontSave; }, nullptr},
        {"in the preview", [](GtkDialog*) -> gint { return kDontSave; }, escapeInPreview},
        {"closing the panel", [](GtkDialog*) -> gint { closePanel(); return kDontSave; }, nullptr},
    };
    for (const char* file : {"three.sff", "three.zscene"}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(file) + " " + way.where);
            // Makes the question appear, since the answer to it is where the events are sent from.
            change();
            const FrameSequence edited = document();
            // Compared after the cancelled load to show that the history was not cleared or added
            // to.
            const std::string undo = undoCaption();
            typeName(temp.file(file));
            questionRunner = way.answer;
            previewEscapePressed = way.preview;
            barWhenAsked = -1.0;

            click("buttonload");
            EXPECT_TRUE(sameStoredValues(document(), edited));
            EXPECT_EQ(session.scene.figureCount(), 1);
            EXPECT_EQ(documentName(), walk);
            EXPECT_TRUE(documentChanged());
            EXPECT_EQ(title(), std::string(kTitle) + " - *walk.sff");
            EXPECT_EQ(undoCaption(), undo);
            EXPECT_EQ(messageLineText(), std::string("Load of ") + file + " cancelled");
            EXPECT_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(widget("progressbar1"))), 0.0);
            if (way.preview != nullptr) {
                // The load must already have shown some progress when it asks about Escape, so the
                // empty bar above was reset and not simply unused.
                EXPECT_GT(barWhenAsked, 0.0);
            }
            // The change before the load is still the step to undo.
            undoChange();
            // Leaves the document unchanged, which gives the next round, and the plain load at the
            // end, a known start.
            EXPECT_FALSE(documentChanged());
        }
    }

    previewEscapePressed = nullptr;
    // Nothing is unsaved now, so no question is asked and the runner from the last round sends no
    // close request; the entry still names three.zscene.
    click("buttonload");
    EXPECT_TRUE(sameStoredValues(document(), makeSequence(3)));
    EXPECT_EQ(session.scene.figureCount(), 2);
    EXPECT_EQ(documentName(), temp.file("three.zscene"));
    EXPECT_EQ(messageLineText(), "Loaded three.zscene: 3 frames");
}

TEST_F(DocumentFilesTest, NewIsOneStandingFrameWithoutAName) {
    change();
    answers.answers = {kDontSave};
    newDocument();
    ASSERT_EQ(document().count(), 1);
    EXPECT_TRUE(sameStoredValues(document().frameAt(0), standingFrame()));
    EXPECT_EQ(state.currentFrame, 0);
    EXPECT_FALSE(documentChanged());
    EXPECT_EQ(documentName(), "");
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), "");
    EXPECT_EQ(title(), std::string(kTitle) + " - Untitled");

    newDocument();   // nothing unsaved: no question
    // The count stays at the one question from the first call.
    EXPECT_EQ(answers.asked.size(), 1u);
    typeName(temp.file("one.sff"));
    click("buttonsave");
    // A single frame takes the singular, unlike the "5 frames" of the first test.
    EXPECT_EQ(messageLineText(), "Saved one.sff: 1 frame");
}

}  // namespace
