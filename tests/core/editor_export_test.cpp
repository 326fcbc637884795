// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/animation_bytes.h"
#include "core/editor_export.h"
#include "core/window_fixture.h"
#include "export/export_file.h"
#include "export/gif_reading.h"
#include "panel/dialogs/file_chooser.h"
#include "panel/menus/menu_bar.h"
#include "panel/message_line.h"
#include "pose/standing_pose.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/german_locale.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// How the test answers the export's chooser, and what the chooser offered.
struct ExportAnswer {
    std::string folder;
    std::string name;
    int runs = 0;
    std::string suggested;   // the name the chooser started with
    std::vector<std::string> filters;
    std::string activeFilter;
};

ExportAnswer* answer = nullptr;

std::string owned(gchar* text) {
    std::string copy = text != nullptr ? text : "";
    g_free(text);
    return copy;
}

// The folder is read in the background: the answer waits until the chooser
// names the file in it, then accepts, after 10 s at the latest.
gboolean acceptWhenNamed(gpointer data) {
    static int waits = 0;
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(data);
    const std::string expected = answer->folder + "/" + answer->name;
    if (owned(gtk_file_chooser_get_filename(chooser)) != expected && ++waits < 500) return TRUE;
    waits = 0;
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
    return FALSE;
}

gint answerExportChooser(GtkDialog* dialog) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    ++answer->runs;
    answer->suggested = owned(gtk_file_chooser_get_filename(chooser));
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    for (GSList* f = filters; f != nullptr; f = f->next) {
        answer->filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
    }
    g_slist_free(filters);
    answer->activeFilter = gtk_file_filter_get_name(gtk_file_chooser_get_filter(chooser));
    gtk_file_chooser_set_current_folder(chooser, answer->folder.c_str());
    gtk_file_chooser_set_current_name(chooser, answer->name.c_str());
    // A file of that name is to be replaced: the user has said so already.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    g_timeout_add(20, acceptWhenNamed, dialog);
    return gtk_dialog_run(dialog);
}

// File > Export… as the user picks it from the menu.
void chooseFileExport() {
    GList* items = gtk_container_get_children(GTK_CONTAINER(panelMenus.fileMenu));
    GtkWidget* exportItem = nullptr;
    for (GList* i = items; i != nullptr; i = i->next) {
        if (!GTK_IS_MENU_ITEM(i->data) || GTK_IS_SEPARATOR_MENU_ITEM(i->data)) continue;
        const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(i->data));
        if (label != nullptr && std::string(label) == "_Export…") exportItem = GTK_WIDGET(i->data);
    }
    g_list_free(items);
    ASSERT_NE(exportItem, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(exportItem));
}

class EditorExportTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_FALSE(temp.path.empty());
        // Two poses of 1.5 s each: 90 samples at 30 a second.
        for (float degrees : {0.0f, 40.0f}) {
            Frame frame = standingFrame();
            frame.limbs[ARMUPR].angleXY = degrees * 3.14159265f / 180.0f;
            session.scene.append(frame);
        }
        session.scene.setInterval(0, 1500);
        session.scene.setInterval(1, 1500);
        session.scene.rebuildHierarchy(kLimbParents);
        installEditorExport();
        answer = &chooser;
        fileDialogRunner = answerExportChooser;
        showMessage("");
    }
    void TearDown() override {
        cancelEditorExport();
        setDocumentName(std::string());
        fileDialogRunner = gtk_dialog_run;
        answer = nullptr;
        WindowTest::TearDown();
    }

    // The whole message: the line itself shortens what does not fit.
    static std::string messageText() { return owned(gtk_widget_get_tooltip_text(panelWidget("labeldebug"))); }

    // Ticks as the main loop does, drawing every time, until the export has
    // ended (60 s at most); returns how many pictures the preview swapped
    // in while it ran.
    static int tickUntilExported() {
        int drawn = 0;
        for (int i = 0; i < 30000 && editorExportRunning(); ++i) {
            redrawState.exposed = true;
            const int before = swaps;
            tick(nullptr);
            drawn += swaps - before;
            scriptedNow += 16;
            while (gtk_events_pending()) gtk_main_iteration();
            g_usleep(2000);
        }
        return drawn;
    }

    static std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    const TempDir temp{"zorvalit-export-menu"};
    ExportAnswer chooser;
};

TEST_F(EditorExportTest, ExportsTheDocumentWhileThePreviewDrawsAndRefusesASecondExport) {
    // An unsaved change counts: the export shows it, the document keeps it.
    session.scene.setInterval(1, 1500);
    std::vector<unsigned char> before;
    encodeAnimation(session.scene.poses(0), before);
    chooser.folder = temp.path;
    chooser.name = "walk";   // the GIF filter adds its extension

    chooseFileExport();
    ASSERT_TRUE(editorExportRunning());
    EXPECT_EQ(chooser.filters, (std::vector<std::string>{"GIF animation (*.gif)", "PNG pictures, one per sample (*.png)",
                                                         "BVH motion (*.bvh)", "glTF binary (*.glb)",
                                                         "glTF with embedded data (*.gltf)",
                                                         "MP4 video, H.264 (*.mp4)", "WebM video, VP9 (*.webm)",
                                                         "Web page in 3D (*.html)"}));
    EXPECT_EQ(chooser.activeFilter, "GIF animation (*.gif)");
    chooseFileExport();
    EXPECT_EQ(chooser.runs, 1);
    EXPECT_EQ(messageText(), "An export is already running");

    const int drawn = tickUntilExported();
    ASSERT_FALSE(editorExportRunning());
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(messageText(), "Exported walk.gif: 90 pictures");
    const GifLayout gif = walkGif(readFile(temp.file("walk.gif")));
    EXPECT_EQ(gif.error, "");
    EXPECT_TRUE(gif.trailer);
    ASSERT_EQ(gif.images.size(), 90u);
    EXPECT_EQ(gif.images[0].width, previewSurface->w);
    EXPECT_EQ(gif.images[0].height, previewSurface->h);
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{"walk.gif"});
    std::vector<unsigned char> after;
    encodeAnimation(session.scene.poses(0), after);
    EXPECT_EQ(after, before);
}

// File > Export on a German desktop writes what it writes under C.
TEST_F(EditorExportTest, MotionFilesOfAGermanDesktopAreThoseOfC) {
    for (const char* name : {"walk.bvh", "walk.gltf"}) {
        chooser.folder = temp.path;
        chooser.name = name;
        {
            GermanLocaleScope locale;
            ASSERT_TRUE(locale.writesDecimalComma()) << "no German locale, and localedef could not make one";
            chooseFileExport();
            tickUntilExported();
        }
        ASSERT_FALSE(editorExportRunning());
        AnimationSampler sampler;
        Outcome status;
        ASSERT_GT(sampler.plan(session.scene.poses(0), SamplingOptions{}, &status), 0) << describe(status);
        ExportRequest request;
        request.output = temp.file(std::string("c.") + name);
        ASSERT_EQ(exportPlanned(sampler, request, ExportProgress{}, &status), 0) << describe(status);
        EXPECT_TRUE(readFile(temp.file(name)) == readFile(request.output)) << name << ": " << messageText();
    }
}

// A page starts at the preview's camera, at the preview's size.
TEST_F(EditorExportTest, APageStartsAtThePreviewsCamera) {
    session.state.yaw = 35.5f;
    session.state.pitch = -12.25f;
    session.state.cameraDistance = 6.5f;
    chooser.folder = temp.path;
    chooser.name = "walk.html";
    chooseFileExport();
    tickUntilExported();
    ASSERT_FALSE(editorExportRunning());
    EXPECT_EQ(messageText(), "Exported walk.html: 90 samples");
    const std::string page = readFile(temp.file("walk.html"));
    EXPECT_NE(page.find("\"camera\":{\"yaw\":35.5,\"pitch\":-12.25,\"distance\":6.5,"), std::string::npos);
    EXPECT_NE(page.find("\"size\":[" + std::to_string(previewSurface->w) + "," + std::to_string(previewSurface->h) +
                        "]"),
              std::string::npos);
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{"walk.html"});
}

TEST_F(EditorExportTest, AnUnwritableFolderGivesTheReasonAndNoFile) {
    // Not even root may create files in /proc.
    chooser.folder = "/proc";
    chooser.name = "walk.bvh";
    chooseFileExport();
    tickUntilExported();
    ASSERT_FALSE(editorExportRunning());
    EXPECT_EQ(messageText().rfind("Could not export walk.bvh: /proc/walk.bvh: ", 0), 0u) << messageText();
    EXPECT_FALSE(std::filesystem::exists("/proc/walk.bvh"));
}

TEST_F(EditorExportTest, ALoopTooLongIsRefusedAtOnceWithItsLength) {
    session.scene.setInterval(0, 40 * 60 * 1000);
    chooser.folder = temp.path;
    chooser.name = "walk.gif";
    chooseFileExport();
    EXPECT_FALSE(editorExportRunning());
    const std::string said = messageText();
    EXPECT_EQ(said.rfind("Could not export walk.gif: ", 0), 0u) << said;
    EXPECT_NE(said.find("40 min 1.5 s"), std::string::npos) << said;
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{});
}

// A document's file may have a format's extension: exported over, the
// animation would be lost.
TEST_F(EditorExportTest, TheDocumentsOwnFileIsRefusedAsTheOutput) {
    const std::string own = temp.file("walk.gif");
    ASSERT_EQ(session.scene.posesToEdit(0).save(own.c_str()), 0);
    const std::string saved = readFile(own);
    setDocumentName(own);
    chooser.folder = temp.path;
    chooser.name = "walk.gif";
    chooseFileExport();
    tickUntilExported();
    ASSERT_FALSE(editorExportRunning());
    EXPECT_EQ(messageText(), "Could not export walk.gif: " + own + ": is the animation file being exported");
    EXPECT_EQ(readFile(own), saved);
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{"walk.gif"});
}

TEST_F(EditorExportTest, CancellingLeavesNoFileBehind) {
    chooser.folder = temp.path;
    chooser.name = "walk.png";
    chooseFileExport();
    ASSERT_TRUE(editorExportRunning());
    cancelEditorExport();
    EXPECT_FALSE(editorExportRunning());
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{});
}

}  // namespace
