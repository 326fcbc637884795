// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/animation_bytes.h"
#include "core/editor_export.h"
#include "core/window_fixture.h"
#include "export/export_file.h"
#include "export/gif_reading.h"
#include "panel/dialogs/export_settings.h"
#include "panel/dialogs/file_chooser.h"
#include "panel/menus/menu_bar.h"
#include "panel/message_line.h"
#include "pose/standing_pose.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/german_locale.h"
#include "support/temp_dir.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// gtest's words for the options compared.
void PrintTo(const ExportOptions& o, std::ostream* out);
// gtest finds this by argument-dependent lookup, so it has to stand in the namespace of
// ExportOptions and not in the unnamed one below. Without it a failed comparison would show only
// the raw bytes.
void PrintTo(const ExportOptions& o, std::ostream* out) {
    *out << o.width << "x" << o.height << " rate " << o.rate << " camera " << o.camera << " environment "
         << o.environment << " loops " << o.loops << " duration " << o.duration << " transparent " << o.transparent;
}

namespace {

// How the test answers the export's chooser, and what the chooser offered.
struct ExportAnswer {
    // The test sets `folder` and `name` before it opens the chooser; `name` may lack an extension,
    // which is then left to the filter.
    std::string folder;
    std::string name;
    // Counts how often the chooser was opened, so a test can tell an export refused before the
    // chooser from one refused after it.
    int runs = 0;
    std::string suggested;   // the name the chooser started with
    // Each run adds its names without clearing the old ones, so compare the list only after a
    // single run.
    std::vector<std::string> filters;
    std::string activeFilter;
    ExportOptions shown;                              // what the options showed at the start
    std::function<void(GtkFileChooser*)> adjust;      // sets the options, as a user would
};

// The dialog runner is a plain function with gtk_dialog_run's signature and has no room for test
// data, so it finds the answer here. SetUp points it at the fixture's member and TearDown clears
// it.
ExportAnswer* answer = nullptr;

// Takes over a string that GTK has allocated for the caller: it is copied and freed, and null
// becomes the empty string. Strings that GTK only lends, such as a filter's name, must not be
// passed in.
std::string owned(gchar* text) {
    std::string copy = text != nullptr ? text : "";
    g_free(text);
    return copy;
}

// The extra widget's option of that name (ExportOptionsBox).
GtkWidget* findNamed(GtkWidget* widget, const char* name) {
    if (widget == nullptr) return nullptr;
    // Goes depth first, the widget itself before its children, and returns the first match.
    if (std::string(gtk_widget_get_name(widget)) == name) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c != nullptr && found == nullptr; c = c->next) {
        found = findNamed(GTK_WIDGET(c->data), name);
    }
    // The list belongs to the caller, the widgets in it to their container, so only the list is
    // freed.
    g_list_free(children);
    return found;
}

GtkWidget* option(GtkFileChooser* chooser, const char* name) {
    GtkWidget* found = findNamed(gtk_file_chooser_get_extra_widget(chooser), name);
    // gtest allows ASSERT only in functions returning void, so a missing widget is recorded by
    // name and null is returned.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void setSpin(GtkFileChooser* chooser, const char* name, double value) {
    // A spin button keeps its value within its own range, so a number outside it would be clamped
    // and not stored as given.
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(option(chooser, name)), value);
}

void setCheck(GtkFileChooser* chooser, const char* name, bool on) {
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(option(chooser, name)), on);
}

// Reads the same widgets that setOptions fills, so what one export set can be compared with what
// the next chooser shows. The camera is the row number of the combo box, matched with the
// kExportCamera constants.
ExportOptions shownOptions(GtkFileChooser* chooser) {
    ExportOptions shown;
    const auto spin = [&](const char* name) { return gtk_spin_button_get_value(GTK_SPIN_BUTTON(option(chooser, name))); };
    const auto check = [&](const char* name) {
        return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(option(chooser, name))) != FALSE;
    };
    shown.width = std::int32_t(spin("export-width"));
    shown.height = std::int32_t(spin("export-height"));
    shown.rate = std::int32_t(spin("export-rate"));
    shown.camera = gtk_combo_box_get_active(GTK_COMBO_BOX(option(chooser, "export-camera")));
    shown.environment = check("export-environment");
    shown.loops = std::int32_t(spin("export-loops"));
    shown.duration = spin("export-duration");
    shown.transparent = check("export-transparent");
    return shown;
}

// The folder is read in the background: the answer waits until the chooser
// names the file in it, then accepts, after 10 s at the latest.
gboolean acceptWhenNamed(gpointer data) {
    // Kept between calls of the timer, and so also between dialogs; hence the reset below, without
    // which a later dialog would have less time left.
    static int waits = 0;
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(data);
    const std::string expected = answer->folder + "/" + answer->name;
    // The count goes up only while the name does not match yet. TRUE keeps the timer going: 500
    // calls, 20 ms apart, make the 10 s.
    if (owned(gtk_file_chooser_get_filename(chooser)) != expected && ++waits < 500) return TRUE;
    waits = 0;
    // Ends the gtk_dialog_run that answerExportChooser is waiting in; the FALSE after it removes
    // the timer, which must not fire on a dialog that is gone.
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
    return FALSE;
}

// Takes the place of gtk_dialog_run. What the chooser offers is recorded first, then `adjust`
// changes the options, and folder and name come last, so that the record shows the chooser as the
// user would find it.
gint answerExportChooser(GtkDialog* dialog) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    ++answer->runs;
    answer->suggested = owned(gtk_file_chooser_get_filename(chooser));
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    for (GSList* f = filters; f != nullptr; f = f->next) {
        answer->filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
    }
    // As with the children above, the list is the caller's and the filters are the chooser's.
    g_slist_free(filters);
    answer->activeFilter = gtk_file_filter_get_name(gtk_file_chooser_get_filter(chooser));
    // Must come before `adjust`, or `shown` would hold the test's own values instead of the
    // remembered ones.
    answer->shown = shownOptions(chooser);
    if (answer->adjust) answer->adjust(chooser);
    gtk_file_chooser_set_current_folder(chooser, answer->folder.c_str());
    gtk_file_chooser_set_current_name(chooser, answer->name.c_str());
    // A file of that name is to be replaced: the user has said so already.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    // The timer has to be set before the dialog runs, since gtk_dialog_run returns only after a
    // response; its inner main loop is what calls the timer.
    g_timeout_add(20, acceptWhenNamed, dialog);
    return gtk_dialog_run(dialog);
}

// File > Export… as the user picks it from the menu.
void chooseFileExport() {
    GList* items = gtk_container_get_children(GTK_CONTAINER(panelMenus.fileMenu));
    GtkWidget* exportItem = nullptr;
    for (GList* i = items; i != nullptr; i = i->next) {
        // Separators are menu items too, but have no label to compare.
        if (!GTK_IS_MENU_ITEM(i->data) || GTK_IS_SEPARATOR_MENU_ITEM(i->data)) continue;
        const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(i->data));
        // The underscore marks the mnemonic and is part of the label as stored.
        if (label != nullptr && std::string(label) == "_Export…") exportItem = GTK_WIDGET(i->data);
    }
    g_list_free(items);
    // A failure returns from this function only; the test that called it goes on.
    ASSERT_NE(exportItem, nullptr);
    // The handler runs within this call, chooser included, so on return the export is either under
    // way or already refused.
    gtk_menu_item_activate(GTK_MENU_ITEM(exportItem));
}

// Gives each test a document of two poses, an empty folder and a chooser that answers itself. A
// test fills in `chooser`, calls chooseFileExport and then drives the export with
// tickUntilExported, as no main loop runs here. gtest builds a new fixture for every test, so
// folder and answers are not shared.
class EditorExportTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_FALSE(temp.path.empty());
        // Two poses of 1.5 s each: 90 samples at 30 a second.
        for (float degrees : {0.0f, 40.0f}) {
            Frame frame = standingFrame();
            // The angle is in radians. The two poses differ by 40 degrees in one limb, so there is
            // movement between them to sample.
            frame.limbs[ARMUPR].angleXY = degrees * 3.14159265f / 180.0f;
            session.scene.append(frame);
        }
        // 1500 ms for each pose gives a loop of 3 s, the base of the counts in the tests: 30
        // samples a second make 90, 10 a second make 30.
        session.scene.setInterval(0, 1500);
        session.scene.setInterval(1, 1500);
        // Done once both poses are in the scene.
        session.scene.rebuildHierarchy(kLimbParents);
        installEditorExport();
        // Options are remembered in this file, so one left by an earlier test would change the
        // defaults that this test expects.
        std::remove(settingsFileName().c_str());
        // Set before the runner that reads it is installed.
        answer = &chooser;
        fileDialogRunner = answerExportChooser;
        // Empties the message line, so a message found later is from this test's own export.
        showMessage("");
    }
    void TearDown() override {
        // An export still running, after a failed assertion for instance, is stopped first, while
        // the window and the temporary folder still exist.
        cancelEditorExport();
        setDocumentName(std::string());
        // Puts back GTK's own function before `answer` becomes null, since the test's runner uses
        // that pointer unchecked.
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
        // Sums up the change in `swaps` around each tick, so pictures swapped in elsewhere are not
        // counted. It returns at once with 0 if no export is running.
        int drawn = 0;
        for (int i = 0; i < 30000 && editorExportRunning(); ++i) {
            // Asks for a redraw on every pass; otherwise a preview with nothing new to show might
            // not draw, and the count would say nothing about the export.
            redrawState.exposed = true;
            const int before = swaps;
            tick(nullptr);
            drawn += swaps - before;
            // The scripted clock moves by 16 per pass however long the pass really took.
            scriptedNow += 16;
            while (gtk_events_pending()) gtk_main_iteration();
            // 30000 passes of 2 ms are the 60 s limit, counting the sleeps alone.
            g_usleep(2000);
        }
        return drawn;
    }

    // Directory order is unspecified and the names are not sorted, so compare the result only with
    // lists of at most one name, or sort it first.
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
    // The poses in encoded form, taken before and after, show in one comparison that the export
    // changed nothing in the document.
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
    // No tick has run since the first export began, so that one must still be going. The refusal
    // comes before the chooser, which is why `runs` stays at 1.
    chooseFileExport();
    EXPECT_EQ(chooser.runs, 1);
    EXPECT_EQ(messageText(), "An export is already running");

    const int drawn = tickUntilExported();
    ASSERT_FALSE(editorExportRunning());
    // At least one picture was swapped in meanwhile: the export does not hold up the window until
    // it is done.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(messageText(), "Exported walk.gif: 90 pictures");
    const GifLayout gif = walkGif(readFile(temp.file("walk.gif")));
    EXPECT_EQ(gif.error, "");
    EXPECT_TRUE(gif.trailer);
    ASSERT_EQ(gif.images.size(), 90u);
    // The size's default, the command line's.
    EXPECT_EQ(gif.images[0].width, 800);
    EXPECT_EQ(gif.images[0].height, 600);
    // The finished GIF must be alone in the folder, with no working file beside it.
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
            // The locale covers only the export through the menu; its block ends before the
            // reference is written.
            GermanLocaleScope locale;
            ASSERT_TRUE(locale.writesDecimalComma()) << "no German locale, and localedef could not make one";
            chooseFileExport();
            tickUntilExported();
        }
        ASSERT_FALSE(editorExportRunning());
        AnimationSampler sampler;
        Outcome status;
        // Plans the same poses at default sampling, without the window, so the two files can
        // differ only by how the menu's export wrote its own.
        ASSERT_GT(sampler.plan(session.scene.poses(0), SamplingOptions{}, &status), 0) << describe(status);
        ExportRequest request;
        request.output = temp.file(std::string("c.") + name);
        ASSERT_EQ(exportPlanned(sampler, request, ExportProgress{}, &status), 0) << describe(status);
        // Compared as a bool, because EXPECT_EQ would print both files in full on a failure.
        EXPECT_TRUE(readFile(temp.file(name)) == readFile(request.output)) << name << ": " << messageText();
    }
}

// A page starts at the preview's camera, at the default size.
TEST_F(EditorExportTest, APageStartsAtThePreviewsCamera) {
    // The three values are exact in binary and differ from the start view's 0, 0 and 4, so the
    // page's text can be compared digit for digit and cannot match by accident.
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
    EXPECT_NE(page.find("\"size\":[800,600]"), std::string::npos);
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{"walk.html"});
}

TEST_F(EditorExportTest, AnUnwritableFolderGivesTheReasonAndNoFile) {
    // Not even root may create files in /proc.
    chooser.folder = "/proc";
    chooser.name = "walk.bvh";
    chooseFileExport();
    tickUntilExported();
    ASSERT_FALSE(editorExportRunning());
    // Only the beginning is fixed; the system's reason follows it and may differ between machines.
    EXPECT_EQ(messageText().rfind("Could not export walk.bvh: /proc/walk.bvh: ", 0), 0u) << messageText();
    EXPECT_FALSE(std::filesystem::exists("/proc/walk.bvh"));
}

TEST_F(EditorExportTest, ALoopTooLongIsRefusedAtOnceWithItsLength) {
    // 40 minutes in milliseconds. With the second pose's 1500 ms the loop lasts 40 min 1.5 s, the
    // length that the message must give.
    session.scene.setInterval(0, 40 * 60 * 1000);
    chooser.folder = temp.path;
    chooser.name = "walk.gif";
    chooseFileExport();
    // Checked without a single tick: the refusal happens within the menu's handler, before any
    // work is started.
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
    // Writes the animation itself under a GIF's name, so that name and folder chosen below lead to
    // the document's own file.
    ASSERT_EQ(session.scene.posesToEdit(0).save(own.c_str()), 0);
    const std::string saved = readFile(own);
    setDocumentName(own);
    chooser.folder = temp.path;
    chooser.name = "walk.gif";
    chooseFileExport();
    tickUntilExported();
    ASSERT_FALSE(editorExportRunning());
    EXPECT_EQ(messageText(), "Could not export walk.gif: " + own + ": is the animation file being exported");
    // The message alone would not do: the bytes must be those from before the attempt.
    EXPECT_EQ(readFile(own), saved);
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{"walk.gif"});
}

TEST_F(EditorExportTest, CancellingLeavesNoFileBehind) {
    chooser.folder = temp.path;
    chooser.name = "walk.png";
    chooseFileExport();
    ASSERT_TRUE(editorExportRunning());
    // Cancelled before any tick, and everything must be cleaned up by the time the call returns.
    cancelEditorExport();
    EXPECT_FALSE(editorExportRunning());
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{});
}

// The settings file as another run would leave it.
void writeSettings(const std::string& contents) {
    // The folder may not exist yet in a fresh environment, and writing the file would fail without
    // it.
    std::filesystem::create_directories(std::filesystem::path(settingsFileName()).parent_path());
    ASSERT_TRUE(writeFile(settingsFileName(), contents));
}

// The export window's options as a user sets them.
void setOptions(GtkFileChooser* chooser, const ExportOptions& set) {
    setSpin(chooser, "export-width", set.width);
    setSpin(chooser, "export-height", set.height);
    setSpin(chooser, "export-rate", set.rate);
    gtk_combo_box_set_active(GTK_COMBO_BOX(option(chooser, "export-camera")), set.camera);
    setCheck(chooser, "export-environment", set.environment);
    setSpin(chooser, "export-loops", set.loops);
    setSpin(chooser, "export-duration", set.duration);
    setCheck(chooser, "export-transparent", set.transparent);
}

ExportOptions optionsOf(std::int32_t width, std::int32_t height, std::int32_t rate, int camera, bool environment,
                        std::int32_t loops, double duration, bool transparent) {
    // Starts from the defaults, so a field not among the parameters keeps its default value.
    ExportOptions options;
    options.width = width;
    options.height = height;
    options.rate = rate;
    options.camera = camera;
    options.environment = environment;
    options.loops = loops;
    options.duration = duration;
    options.transparent = transparent;
    return options;
}


// An 8-bit RGBA reading of a PNG file; empty when it has no alpha channel.
std::vector<std::uint8_t> readPngAlpha(const std::string& name, png_uint_32& width, png_uint_32& height) {
    png_image image{};
    // libpng's simplified reader wants the version set before the first call and the rest of the
    // structure zero.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, name.c_str())) return {};
    // Has to be read before the next line: until then `format` describes the file, afterwards the
    // layout asked for.
    const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // The size follows from the format just set: 120 by 90 pixels at four bytes each are 43200
    // bytes.
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // finish_read stands first so that it runs, and releases the reader, even for a file without
    // alpha. Width and height are set only on success.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) || !hasAlpha) return {};
    width = image.width;
    height = image.height;
    return rgba;
}

struct WindowOptionsCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    const char* output;
    ExportOptions set;
    // A plain function pointer, so the lambdas below cannot capture anything and get the folder as
    // an argument. It returns void, which lets them use ASSERT.
    void (*check)(const std::string& folder);
};

// Prints the case's name; gtest would otherwise show its bytes, pointers included.
void PrintTo(const WindowOptionsCase& c, std::ostream* out) { *out << c.name; }

class EditorExportOptionsTest : public EditorExportTest, public ::testing::WithParamInterface<WindowOptionsCase> {};

// The widgets' values reach the file written: read back for its size,
// samples, loops and transparency. The document's loop lasts 3 s.
TEST_P(EditorExportOptionsTest, TheWindowsOptionsReachTheFile) {
    const WindowOptionsCase& c = GetParam();
    // A yaw other than 0, so that a page from the start view can be told from one at the preview's
    // camera.
    session.state.yaw = 35.5f;
    chooser.folder = temp.path;
    chooser.name = c.output;
    const ExportOptions set = c.set;
    chooser.adjust = [set](GtkFileChooser* shown) { setOptions(shown, set); };
    chooseFileExport();
    tickUntilExported();
    ASSERT_FALSE(editorExportRunning());
    // Stops with the message on a failure, as there would be no file for `check` to read.
    ASSERT_EQ(messageText().rfind("Exported ", 0), 0u) << messageText();
    c.check(temp.path);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, EditorExportOptionsTest,
    ::testing::Values(
        WindowOptionsCase{"TransparentGifPlayedThrice", "walk.gif",
                          optionsOf(160, 120, 10, kExportCameraPreview, false, 3, 0.0, true),
                          [](const std::string& folder) {
                              const GifLayout gif = walkGif(readFile(folder + "/walk.gif"));
                              ASSERT_EQ(gif.error, "");
                              ASSERT_EQ(gif.images.size(), 30u);
                              // The file stores repeats after the first showing, so three plays
                              // are written as 2, while 0 stands for repeating without end.
                              EXPECT_EQ(gif.loopCount, 2);
                              for (const GifLayout::Image& image : gif.images) {
                                  EXPECT_EQ(image.width, 160);
                                  EXPECT_EQ(image.height, 120);
                                  // -1 marks a picture without a transparent colour, so each
                                  // picture has to have one.
                                  EXPECT_NE(image.transparent, -1);
                              }
                          }},
        WindowOptionsCase{"OpaqueGifForever", "walk.gif",
                          optionsOf(200, 100, 25, kExportCameraPreview, true, 0, 0.0, false),
                          [](const std::string& folder) {
                              const GifLayout gif = walkGif(readFile(folder + "/walk.gif"));
                              ASSERT_EQ(gif.error, "");
                              // 3 s at 25 a second are 75 pictures.
                              ASSERT_EQ(gif.images.size(), 75u);
                              EXPECT_EQ(gif.loopCount, 0);
                              EXPECT_EQ(gif.images[0].width, 200);
                              EXPECT_EQ(gif.images[0].height, 100);
                              for (const GifLayout::Image& image : gif.images) EXPECT_EQ(image.transparent, -1);
                          }},
        WindowOptionsCase{"FirstSecondOfTransparentPngs", "walk.png",
                          optionsOf(120, 90, 5, kExportCameraPreview, false, 0, 1.0, true),
                          [](const std::string& folder) {
                              // One second at 5 a second gives files 0000 to 0004, so a file 0005
                              // would mean that the duration was not applied.
                              EXPECT_FALSE(std::filesystem::exists(folder + "/walk-0005.png"));
                              for (int k = 0; k < 5; ++k) {
                                  char name[32];
                                  std::snprintf(name, sizeof name, "/walk-%04d.png", k);
                                  png_uint_32 width = 0, height = 0;
                                  const std::vector<std::uint8_t> rgba = readPngAlpha(folder + name, width, height);
                                  ASSERT_FALSE(rgba.empty()) << name << " has no alpha";
                                  EXPECT_EQ(width, 120u);
                                  EXPECT_EQ(height, 90u);
                                  // The fourth byte is the alpha of the top left pixel, where only
                                  // background is expected.
                                  EXPECT_EQ(rgba[3], 0) << name;
                              }
                          }},
        // Options a format does not take are left out, not refused.
        WindowOptionsCase{"BvhTakesTheRateAlone", "walk.bvh",
                          optionsOf(333, 222, 10, kExportCameraFit, true, 5, 0.0, true),
                          [](const std::string& folder) {
                              const std::string bvh = readFile(folder + "/walk.bvh");
                              // 3 s at 10 a second: the rate was taken, while size, camera, loops
                              // and transparency had no say.
                              EXPECT_NE(bvh.find("Frames: 30\n"), std::string::npos);
                              // Matches the beginning of the number, so further zeros after 0.1 do
                              // not matter.
                              EXPECT_NE(bvh.find("Frame Time: 0.1"), std::string::npos);
                          }},
        WindowOptionsCase{"PageFromTheStartView", "walk.html",
                          optionsOf(320, 240, 30, kExportCameraStart, false, 0, 0.0, false),
                          [](const std::string& folder) {
                              const std::string page = readFile(folder + "/walk.html");
                              // The test turned the preview to 35.5 degrees, yet the page must
                              // begin at yaw 0: the option wins over the preview.
                              EXPECT_NE(page.find("\"camera\":{\"yaw\":0,\"pitch\":0,\"distance\":4,"),
                                        std::string::npos);
                              EXPECT_NE(page.find("\"size\":[320,240]"), std::string::npos);
                          }}),
    [](const ::testing::TestParamInfo<WindowOptionsCase>& info) { return std::string(info.param.name); });

// The choices of one export are the next one's, also after a restart: the
// settings file holds them, numbers the C way on a German desktop.
TEST_F(EditorExportTest, TheOptionsAreRememberedInTheSettingsFile) {
    // Every value differs from its default, so one that was not stored or not read back shows up.
    const ExportOptions set = optionsOf(160, 120, 12, kExportCameraFit, true, 2, 1.5, true);
    chooser.folder = temp.path;
    chooser.name = "walk.gif";
    chooser.adjust = [set](GtkFileChooser* shown) { setOptions(shown, set); };
    {
        GermanLocaleScope locale;
        ASSERT_TRUE(locale.writesDecimalComma()) << "no German locale, and localedef could not make one";
        chooseFileExport();
        tickUntilExported();
    }
    // `shown` was recorded before `adjust` changed the widgets, so the first chooser still has the
    // defaults.
    EXPECT_EQ(chooser.shown, ExportOptions{});
    const std::string written = readFile(settingsFileName());
    // The duration must be written as 1.5 although the export ran under a locale with a decimal
    // comma.
    for (const char* line : {"[Export]\n", "width=160\n", "height=120\n", "rate=12\n", "camera=fit\n",
                             "environment=true\n", "loops=2\n", "duration=1.5\n", "transparent=true\n"}) {
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
    }

    // Nothing is set this time: what the chooser shows can only be what was remembered.
    chooser.adjust = nullptr;
    chooser.name = "walk.bvh";
    chooseFileExport();
    tickUntilExported();
    EXPECT_EQ(chooser.shown, set);

    // As an earlier run left it, with a group of another program's.
    writeSettings("[Other]\nkey=value\n\n[Export]\nwidth=640\nheight=480\nrate=24\ncamera=start\n"
                                  "environment=false\nloops=0\nduration=0.25\ntransparent=false\n");
    chooseFileExport();
    tickUntilExported();
    // The new values appear without a restart, so the file is read again when the chooser opens
    // and not kept from the first time.
    EXPECT_EQ(chooser.shown, optionsOf(640, 480, 24, kExportCameraStart, false, 0, 0.25, false));
    // The export that has just ended must leave the other group in the file.
    EXPECT_NE(readFile(settingsFileName()).find("[Other]\nkey=value\n"), std::string::npos);
}

struct BadSettingsCase {
    const char* name;
    const char* contents;
    // What the chooser has to show: the values that could be read, and defaults for the rest.
    ExportOptions shown;
};

void PrintTo(const BadSettingsCase& c, std::ostream* out) { *out << c.name; }

class BadSettingsTest : public EditorExportTest, public ::testing::WithParamInterface<BadSettingsCase> {};

// A value that cannot be read, or lies out of range, is the default's; the
// others stay, and the export goes on.
TEST_P(BadSettingsTest, FallsBackToTheDefault) {
    const BadSettingsCase& c = GetParam();
    writeSettings(c.contents);
    chooser.folder = temp.path;
    chooser.name = "walk.bvh";
    chooseFileExport();
    tickUntilExported();
    EXPECT_EQ(chooser.shown, c.shown);
    // 90 samples are 3 s at 30 a second. Each case expects that rate and no duration limit, so the
    // number shows that the fallback values were used and not merely displayed.
    EXPECT_EQ(messageText(), "Exported walk.bvh: 90 samples");
}

// Good and bad values are mixed on purpose: in "Words" the height of 300 survives between
// unreadable neighbours. In "DecimalComma" the 1,5 must be refused whole, giving 0 and not 1,
// while loops and transparency stay.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsTest,
    ::testing::Values(
        BadSettingsCase{"NotAKeyFile", "\x89PNG\r\n\x1a\n", ExportOptions{}},
        BadSettingsCase{"Words", "[Export]\nwidth=wide\nheight=300\nrate=fast\ncamera=sideways\nenvironment=maybe\n",
                        optionsOf(800, 300, 30, kExportCameraPreview, false, 0, 0.0, false)},
        BadSettingsCase{"OutOfRange", "[Export]\nwidth=0\nheight=70000\nrate=121\nloops=-1\nduration=-2\n",
                        ExportOptions{}},
        BadSettingsCase{"DecimalComma", "[Export]\nduration=1,5\nloops=4\ntransparent=true\n",
                        optionsOf(800, 600, 30, kExportCameraPreview, false, 4, 0.0, true)},
        BadSettingsCase{"NotFinite", "[Export]\nduration=inf\nloops=2\n",
                        optionsOf(800, 600, 30, kExportCameraPreview, false, 2, 0.0, false)}),
    [](const ::testing::TestParamInfo<BadSettingsCase>& info) { return std::string(info.param.name); });

// The lines of `text` that start with `start`.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // The last line may lack its newline; it then reaches to the end of the text.
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(start, 0) == 0) found.push_back(line);
        // Needed before the step below: npos plus 1 wraps round to 0, and the search would begin
        // again for ever.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return found;
}

// A FIFO at the settings file's name would hold the export window until
// something wrote to it; a picture there is somebody's, not ours to replace.
// Two exports go on with the defaults and say so once.
TEST_F(EditorExportTest, ASettingsFileThatIsNoKeyFileIsNeitherWaitedOnNorWrittenOver) {
    const std::string picture = "\x89PNG\r\n\x1a\n";
    for (const char* kind : {"FIFO", "picture"}) {
        SCOPED_TRACE(kind);
        // Clears what the previous round left. Writing the picture's bytes to a FIFO that nobody
        // reads would block.
        std::remove(settingsFileName().c_str());
        const bool fifo = kind[0] == 'F';
        if (fifo) {
            std::filesystem::create_directories(std::filesystem::path(settingsFileName()).parent_path());
            ASSERT_EQ(::mkfifo(settingsFileName().c_str(), 0600), 0);
        } else {
            writeSettings(picture);
        }
        chooser.folder = temp.path;
        chooser.name = "walk.bvh";
        ::testing::internal::CaptureStderr();
        for (int run = 0; run < 2; ++run) {
            // Set to values other than the defaults, so that the comparison fails if the chooser
            // never filled them in.
            chooser.shown = optionsOf(1, 1, 1, kExportCameraFit, true, 1, 1.0, true);
            chooseFileExport();
            tickUntilExported();
            EXPECT_EQ(chooser.shown, ExportOptions{});
            EXPECT_EQ(messageText(), "Exported walk.bvh: 90 samples");
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::string reason = fifo ? "not a plain file" : "not a key file";
        // The capture spans both exports, so a single line means that the second one did not
        // repeat the complaint.
        EXPECT_EQ(linesStartingWith(said, "zorvalit: settings:"),
                  std::vector<std::string>{"zorvalit: settings: " + settingsFileName() + ": " + reason});
        struct stat info {};
        // Only the type is asked for; opening the FIFO to read it would wait for a writer.
        ASSERT_EQ(::lstat(settingsFileName().c_str(), &info), 0);
        if (fifo) {
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        } else {
            EXPECT_EQ(readFile(settingsFileName()), picture);
        }
    }
    std::remove(settingsFileName().c_str());
}

// What a format does not take cannot be set for it.
TEST_F(EditorExportTest, OptionsAFormatDoesNotTakeAreInsensitive) {
    struct Seen {
        std::string filter;
        bool size, camera, environment, loops, transparent, rate, duration;
    };
    std::vector<Seen> seen;
    chooser.folder = temp.path;
    chooser.name = "walk.bvh";
    // `seen` is captured by reference, which works because the chooser calls this within
    // chooseFileExport, while the test's variables still exist.
    chooser.adjust = [&seen](GtkFileChooser* shown) {
        GSList* filters = gtk_file_chooser_list_filters(shown);
        for (GSList* f = filters; f != nullptr; f = f->next) {
            // Each filter is selected in turn and the widgets are read straight after, so
            // sensitivity must follow the filter at once.
            gtk_file_chooser_set_filter(shown, GTK_FILE_FILTER(f->data));
            const auto on = [&](const char* name) { return gtk_widget_get_sensitive(option(shown, name)) != FALSE; };
            seen.push_back({gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)), on("export-width"),
                            on("export-camera"), on("export-environment"), on("export-loops"),
                            on("export-transparent"), on("export-rate"), on("export-duration")});
        }
        g_slist_free(filters);
    };
    chooseFileExport();
    tickUntilExported();
    // Has to hold before the loop, which uses the position in `seen` as the row of an eight-row
    // table.
    ASSERT_EQ(seen.size(), 8u);
    // size, camera, environment, loops, transparent, in the chooser's order.
    const bool expected[8][5] = {{true, true, true, true, true},    {true, true, true, false, true},
                                 {false, false, false, false, false}, {false, false, false, false, false},
                                 {false, false, false, false, false}, {true, true, true, true, false},
                                 {true, true, true, true, false},     {true, true, false, false, false}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen& s = seen[i];
        EXPECT_EQ(s.size, expected[i][0]) << s.filter;
        EXPECT_EQ(s.camera, expected[i][1]) << s.filter;
        EXPECT_EQ(s.environment, expected[i][2]) << s.filter;
        EXPECT_EQ(s.loops, expected[i][3]) << s.filter;
        EXPECT_EQ(s.transparent, expected[i][4]) << s.filter;
        // Rate and duration are not in the table because every format takes them.
        EXPECT_TRUE(s.rate) << s.filter;
        EXPECT_TRUE(s.duration) << s.filter;
    }
}

}  // namespace
