// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup.h"

#include "core/editor.h"
#include "core/editor_export.h"
#include "core/install_paths.h"
#include "core/platform.h"
#include "core/preview_moves.h"
#include "core/quit_signals.h"
#include "core/tick.h"
#include "core/tick_source.h"
#include "core/window_icon.h"
#include "editing/playback_clock.h"
#include "panel/control_panel.h"
#include "panel/dialogs/export_settings.h"
#include "panel/dialogs/user_guide.h"
#include "panel/file_handlers.h"
#include "panel/files/document_load.h"
#include "panel/menus/camera_view_items.h"
#include "panel/menus/pose_menu.h"
#include "panel/menus/recent_files.h"
#include "panel/workplace/workplace.h"
#include "preview/projection.h"
#include "preview/preview_window.h"

#include <gtk/gtk.h>
#include <libintl.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>

namespace {

// What View > Fit Figure fits into: the preview as it is now.
PreviewPicture shownPreviewPicture() {
    PreviewPicture picture;
    if (previewSurface != nullptr) {
        picture.width = previewSurface->w;
        picture.height = previewSurface->h;
    }
    picture.fieldOfViewDegrees = kFieldOfViewDegrees;
    picture.nearPlane = kNearPlane;
    return picture;
}

}  // namespace

void bindMessageDomain() {
    char* installationDir = installationDirectory();
    bindtextdomain("quorvantel", localeDirectory(installationDir).c_str());
    bind_textdomain_codeset("quorvantel", "UTF-8");
    textdomain("quorvantel");
    g_free(installationDir);
}

char* startEditor(int* argc, char*** argv, GSourceFunc idle, const char* file) {
    // Before the font map's thread starts: setenv beside a thread that reads
    // the environment is a race.
    preparePreviewEnvironment();
    // SDL takes its display from DISPLAY alone: one given with --display
    // (gtk_parse_args has taken it) is passed on, so that the preview opens
    // beside the panel.
    if (const char* display = gdk_get_display_arg_name()) setenv("DISPLAY", display, 1);
    // Pango has fontconfig read its configuration on a thread of its own when
    // the font map is made. Made first, that runs beside the steps up to the
    // panel instead of holding up the panel's first text.
    pango_cairo_font_map_get_default();
    millisecondCounter = monotonicMilliseconds;

    char* installationDir = installationDirectory();
    bindMessageDomain();
    gtk_set_locale();
    if (!gtk_init_check(argc, argv)) {
        const char* display = gdk_get_display_arg_name();
        if (display == nullptr) display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     dgettext("quorvantel", "zorvalit: cannot open display %s: the editor needs one; "
                                            "zorvalit --export works without\n"),
                     display != nullptr ? display : "");
        g_free(installationDir);
        return nullptr;
    }
    // Before any file chooser brings GTK's keeper of the recent files.
    makeRecentListFolder();
    setUserGuidePath(userGuidePath(installationDir));
    setShippedPoseFolder(shippedPoseFolder(installationDir));

    // Every window of the panel, its dialogs too, and the preview carry it.
    GdkPixbuf* icon = loadWindowIcon(installationDir);
    if (icon != nullptr) gtk_window_set_default_icon(icon);

    GtkWidget* panel = createControlPanel();
    beginWorkplace(panel, settingsFileName(), kPreviewWidth);
    gtk_widget_show(panel);
    g_signal_connect(panel, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    g_signal_connect(panel, "delete-event", G_CALLBACK(onPanelDeleteEvent), nullptr);
    installEditorExport();
    previewEscapePressed = takePreviewEscape;
    previewPicture = shownPreviewPicture;

    installQuitSignals();
    IconPicture picture;
    if (icon != nullptr) {
        picture = {gdk_pixbuf_get_width(icon), gdk_pixbuf_get_height(icon), gdk_pixbuf_get_rowstride(icon),
                   gdk_pixbuf_get_pixels(icon)};
    }
    // The preview goes beside the panel's frame, measured once it is shown.
    waitUntilShown(panel, 1000);
    int x = 0, y = 0;
    if (workplacePreviewSpot(panel, kPreviewWidth, kPreviewHeight, &x, &y)) askPreviewSpot(x, y);
    openPreview(icon != nullptr ? &picture : nullptr);
    if (icon != nullptr) g_object_unref(icon);
    // After the preview: the tick waits on its connection.
    installTick(idle);
    initEditor(installationDir, file);
    // After the document: the kept items' handlers act on it.
    GdkWindow* preview = watchPreviewMoves();
    startWorkplace(panel, preview);
    if (preview != nullptr) g_object_unref(preview);
    return installationDir;
}
