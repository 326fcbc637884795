// SPDX-License-Identifier: GPL-3.0-or-later
// The questions the panel puts, under LANGUAGE=de with the catalogues the
// build compiled: the unsaved-changes question for each command that asks
// it, and the recovery question with its date, in German throughout even
// where the locale's own date would be English (LC_TIME of C.UTF-8).

#include "../panel/panel_fixture.h"
#include "../panel/question_answers.h"

#include "editing/document_change.h"
#include "editing/file_commands.h"
#include "panel/dialogs/recovery_offer.h"
#include "panel/files/document_files.h"
#include "panel/files/document_recovery.h"
#include "recovery/recovery_files.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <libintl.h>
#include <sys/time.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

class PanelQuestionsInGerman : public ShownPanelTest {
protected:
    void SetUp() override {
        setenv("LANGUAGE", "de", 1);
        ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
        bindtextdomain("quorvantel", ZORVALIT_LOCALE_DIR);
        bind_textdomain_codeset("quorvantel", "UTF-8");
        ShownPanelTest::SetUp();
        ASSERT_FALSE(temp.path.empty());
        questionAnswers = &answers;
        questionRunner = answerQuestion;
        startEditingDocument(walk.c_str());
    }
    void TearDown() override {
        stopRecovery(false);
        questionRunner = gtk_dialog_run;
        questionAnswers = nullptr;
        ShownPanelTest::TearDown();
        unsetenv("LANGUAGE");
        std::setlocale(LC_ALL, "C");
    }

    // Steps from the value now shown, so a repeated call is a new change; a fixed value would
    // change nothing the second time.
    void change() { setSpin("spinxy", shown("spinxy") + 50); }

    // Members are initialised in the order they are declared, so the directory must stand before
    // the path made from it.
    const TempDir temp{"zorvalit-questions"};
    const std::string walk = temp.file("walk.sff");
    QuestionAnswers answers;
};

TEST_F(PanelQuestionsInGerman, TheUnsavedChangesQuestionNamesWhatComesNext) {
    struct Case {
        const char* command;
        std::function<void()> give;
        const char* text;
    };
    const std::string other = temp.file("other.sff");
    const Case cases[] = {
        {"New", newDocument, "Änderungen an walk.sff vor dem Beginn einer neuen Animation speichern?"},
        {"Open Recent", [&] { openRecentDocument(other.c_str()); },
         "Änderungen an walk.sff vor dem Öffnen einer anderen Datei speichern?"},
        {"Load", [&] {
             gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), other.c_str());
             loadEnteredFile();
         }, "Änderungen an walk.sff vor dem Laden einer anderen Datei speichern?"},
        {"Quit", quitEditor, "Änderungen an walk.sff vor dem Schließen speichern?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        change();
        // Cancel keeps walk.sff open, so the next command is asked about the same document. The
        // fresh object also empties the record, and the size check below counts this command's
        // question alone.
        answers = QuestionAnswers{{GTK_RESPONSE_CANCEL}, {}};
        c.give();
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0].text, c.text);
        EXPECT_EQ(answers.asked[0].secondary, "Wenn Sie nicht speichern, gehen Ihre Änderungen verloren.");
    }
}

// The copy's time in the translation's form of a date, not LC_TIME's English.
TEST_F(PanelQuestionsInGerman, TheRecoveryQuestionSaysItsDateInGerman) {
    const std::string state = temp.file("state/zorvalit");
    std::filesystem::create_directories(state);
    const RecoveryFiles stale{state, "100-1"};
    ASSERT_EQ(makeSequence(3).save(stale.document().c_str()), 0);
    // The file holds the path of the document the copy belongs to; the question quotes it, though
    // jump.sff itself is not created.
    ASSERT_TRUE(writeFile(stale.originalName(), temp.file("jump.sff")));
    ASSERT_TRUE(writeFile(stale.lock(), ""));
    const std::time_t savedAt = 1798918489;   // 2027-01-02 19:34:49 UTC
    const timeval times[2] = {{savedAt, 0}, {savedAt, 0}};
    // Comes after save(), since writing the file would set its modification time to now.
    ASSERT_EQ(::utimes(stale.document().c_str(), times), 0);

    // Formatted in the local zone, as the expected text must hold wherever the test runs: in UTC
    // it reads "02.01.2027 um 19:34 Uhr".
    GDateTime* local = g_date_time_new_from_unix_local(savedAt);
    gchar* date = g_date_time_format(local, "%d.%m.%Y um %H:%M Uhr");
    const std::string expected = std::string("Der Editor, der sie offen hatte, endete ohne zu speichern. Seine "
                                             "Kopie vom ") + date + " enthält 3 Bilder.";
    g_free(date);
    g_date_time_unref(local);

    answers.answers = {kDiscardAnswer};
    startRecovery(state);
    // A fixed number of turns, so a question that does not come fails the count below instead of
    // hanging the test.
    for (int i = 0; i < 20; ++i) pumpEvents();
    ASSERT_EQ(answers.asked.size(), 1u);
    // The whole path: a Recover makes it the file Save writes.
    EXPECT_EQ(answers.asked[0].text, "Ungespeicherte Änderungen an " + temp.file("jump.sff") + " wiederherstellen?");
    EXPECT_EQ(answers.asked[0].secondary, expected);
}

}  // namespace
