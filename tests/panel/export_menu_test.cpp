// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "panel/dialogs/export_menu.h"
#include "panel/dialogs/file_chooser.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <string>
#include <vector>

namespace {

TEST(ExportNameTest, KeepsAFormatsExtensionElseAddsTheChosenOne) {
    struct Case {
        const char* chosen;
        int choice;
        const char* expected;
    };
    const Case cases[] = {
        {"/t/walk", 0, "/t/walk.gif"},
        {"/t/walk", 2, "/t/walk.bvh"},
        {"/t/walk", 4, "/t/walk.gltf"},
        {"/t/walk", 5, "/t/walk.mp4"},
        {"/t/walk.gif", 6, "/t/walk.gif"},
        {"/t/walk.WebM", 1, "/t/walk.WebM"},
        {"/t/walk.mp", 6, "/t/walk.mp.webm"},
        {"/t/walk.GIF", 2, "/t/walk.GIF"},     // typed by the user: kept, in any case
        {"/t/walk.glb", 0, "/t/walk.glb"},
        {"/t/walk.sff", 1, "/t/walk.sff.png"},  // not a format's extension
        {"/t/my.walk", 0, "/t/my.walk.gif"},
        {"/t/walk.", 2, "/t/walk.bvh"},         // a trailing dot waits for the extension
        {"/t/dir.gif/walk", 3, "/t/dir.gif/walk.glb"},
        {"/t/walk", 99, "/t/walk.gif"},
        {"/t/.gif", 3, "/t/.gif"},
        {"", 0, ""},                            // cancelled
    };
    for (const Case& c : cases) EXPECT_EQ(exportNameFor(c.chosen, c.choice), c.expected) << c.chosen;
}

std::string typed;    // the name the chooser shows once its folder is read
std::string wanted;   // the file it must name before it is accepted
int waits = 0;

std::string owned(gchar* text) {
    std::string copy = text != nullptr ? text : "";
    g_free(text);
    return copy;
}

// Once the chooser shows the typed GIF's name, picks the BVH filter, as a
// user does; accepts when the name has followed (after 10 s at the latest).
gboolean pickBvhFilterWhenShown(gpointer data) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(data);
    const bool patient = ++waits < 500;
    const std::string shown = owned(gtk_file_chooser_get_filename(chooser));
    if (shown == typed) {
        GSList* filters = gtk_file_chooser_list_filters(chooser);
        gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(g_slist_nth_data(filters, 2)));
        g_slist_free(filters);
        return TRUE;
    }
    if (shown != wanted && patient) return TRUE;
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
    return FALSE;
}

gint answerWithBvhFilter(GtkDialog* dialog) {
    g_timeout_add(20, pickBvhFilterWhenShown, dialog);
    return gtk_dialog_run(dialog);
}

TEST_F(ShownPanelTest, ChoosingAnotherFormatsFilterChangesTheTypedExtension) {
    const TempDir temp{"zorvalit-export-chooser"};
    ASSERT_FALSE(temp.path.empty());
    typed = temp.file("walk.gif");
    wanted = temp.file("walk.bvh");
    waits = 0;
    fileDialogRunner = answerWithBvhFilter;
    const std::string chosen = chooseFileToExport(GTK_WINDOW(window), temp.file("walk.gif"));
    fileDialogRunner = gtk_dialog_run;
    EXPECT_EQ(chosen, wanted);
}

std::vector<std::string> replaceAsked;   // the files the chooser asked to replace

gboolean typeWalkAndAccept(gpointer data) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(data);
    if (owned(gtk_file_chooser_get_filename(chooser)) != typed && ++waits < 500) return TRUE;
    gtk_file_chooser_set_current_name(chooser, "walk");
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
    return FALSE;
}

gint answerWithWalk(GtkDialog* dialog) {
    g_signal_connect(dialog, "confirm-overwrite", G_CALLBACK(+[](GtkFileChooser* asking, gpointer) {
                         replaceAsked.push_back(owned(gtk_file_chooser_get_filename(asking)));
                         return GTK_FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME;
                     }),
                     nullptr);
    g_timeout_add(20, typeWalkAndAccept, dialog);
    return gtk_dialog_run(dialog);
}

// "walk" under the GIF filter is walk.gif before the chooser checks the
// name: it asks before an older walk.gif is replaced.
TEST_F(ShownPanelTest, ReplacingTheFileOfTheAddedExtensionIsAskedAbout) {
    const TempDir temp{"zorvalit-export-chooser"};
    ASSERT_FALSE(temp.path.empty());
    ASSERT_TRUE(writeFile(temp.file("walk.gif"), "older"));
    typed = temp.file("walk.gif");
    waits = 0;
    replaceAsked.clear();
    fileDialogRunner = answerWithWalk;
    const std::string chosen = chooseFileToExport(GTK_WINDOW(window), temp.file("walk.gif"));
    fileDialogRunner = gtk_dialog_run;
    EXPECT_EQ(chosen, temp.file("walk.gif"));
    EXPECT_EQ(replaceAsked, std::vector<std::string>{temp.file("walk.gif")});
}

}  // namespace
