#include "core/startup.h"

#include "anim/playback_clock.h"
#include "core/editor.h"
#include "core/platform.h"
#include "core/quit_signals.h"
#include "panel/control_panel.h"
#include "preview/preview_window.h"

#include <gtk/gtk.h>
#include <libintl.h>
#include <pango/pangocairo.h>

char* startEditor(int* argc, char*** argv, GSourceFunc idle) {
    // Pango has fontconfig read its configuration on a thread of its own when
    // the font map is made. Made first, that runs beside the steps up to the
    // panel instead of holding up the panel's first text.
    pango_cairo_font_map_get_default();
    millisecondCounter = monotonicMilliseconds;

    char* installationDir = installationDirectory();
    gchar* localeDir = g_strdup_printf("%s%s", installationDir, "/lib/locale");
    bindtextdomain("quorvantel", localeDir);
    g_free(localeDir);
    bind_textdomain_codeset("quorvantel", "UTF-8");
    textdomain("quorvantel");
    gtk_set_locale();
    gtk_init(argc, argv);

    GtkWidget* panel = createControlPanel();
    gtk_widget_show(panel);
    g_signal_connect(panel, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    g_idle_add(idle, nullptr);

    installQuitSignals();
    openPreview();
    initEditor(installationDir);
    return installationDir;
}
