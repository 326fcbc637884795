// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/export_messages.h"

#include "panel/translate.h"

#include <glib.h>
#include <glib/gi18n.h>

namespace {

// Builds the message line's texts about an export by filling translated printf formats. Each
// formatted buffer goes through owned, which copies it into a std::string and frees it, so it must
// be given a non-null GLib allocation that nobody uses afterwards.
std::string owned(gchar* text) {
    std::string result = text;
    g_free(text);
    return result;
}

}  // namespace

std::string exportingMessage(const std::string& shown, int percent) {
    return owned(g_strdup_printf(translate(N_("Exporting %s: %d %%")), shown.c_str(), percent));
}

std::string exportedMessage(const std::string& shown, std::int64_t samples, bool pictures) {
    // Serves only to pick the plural form; the number shown comes from samples, cast to match
    // %lld. With English texts, 1 gives "1 picture" and 0 gives "0 pictures".
    const unsigned long n = static_cast<unsigned long>(samples);
    const char* format =
        pictures ? dngettext("quorvantel", "Exported %s: %lld picture", "Exported %s: %lld pictures", n)
                 : dngettext("quorvantel", "Exported %s: %lld sample", "Exported %s: %lld samples", n);
    return owned(g_strdup_printf(format, shown.c_str(), static_cast<long long>(samples)));
}

std::string exportFailedMessage(const std::string& shown, const std::string& reason) {
    return owned(g_strdup_printf(translate(N_("Could not export %s: %s")), shown.c_str(), reason.c_str()));
}

std::string exportRunningMessage() { return translate(N_("An export is already running")); }
