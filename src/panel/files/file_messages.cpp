// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/files/file_messages.h"

#include <glib.h>
#include <libintl.h>

namespace {

// Turns the outcome of a file operation into one translated sentence. Each public function looks
// up its format in the "quorvantel" catalogue by name, fills it in with GLib's printf and returns
// a std::string copy, freeing the GLib buffer first. The messages with a frame count share this
// helper, whose format has to take a string and then an int. Nothing is kept between calls.
std::string withNameAndCount(const char* format, const std::string& shown, std::int32_t frames) {
    gchar* text = g_strdup_printf(format, shown.c_str(), int(frames));
    std::string result = text;
    g_free(text);
    return result;
}

// Serves only to pick the plural form; the number printed is the signed count itself. A negative
// count would become a huge number here.
unsigned long plural(std::int32_t frames) { return static_cast<unsigned long>(frames); }

}  // namespace

std::string savedMessage(const std::string& shown, std::int32_t frames) {
    // The count goes in twice: without a translation, 1 picks "%d frame" and 0 or 6 pick "%d
    // frames", then the helper prints it.
    return withNameAndCount(
        dngettext("quorvantel", "Saved %s: %d frame", "Saved %s: %d frames", plural(frames)), shown, frames);
}

std::string loadedMessage(const std::string& shown, std::int32_t frames) {
    return withNameAndCount(
        dngettext("quorvantel", "Loaded %s: %d frame", "Loaded %s: %d frames", plural(frames)), shown, frames);
}

std::string recoveredMessage(const std::string& shown, std::int32_t frames) {
    return withNameAndCount(dngettext("quorvantel", "Recovered %s: %d frame, not saved yet",
                                      "Recovered %s: %d frames, not saved yet", plural(frames)),
                            shown, frames);
}

std::string loadCancelledMessage(const std::string& shown) {
    gchar* text = g_strdup_printf(dgettext("quorvantel", "Load of %s cancelled"), shown.c_str());
    std::string result = text;
    g_free(text);
    return result;
}

std::string logFailedMessage(const char* path, int error) {
    // The string from g_strerror belongs to GLib, so only `text` is freed.
    gchar* text = g_strdup_printf(dgettext("quorvantel", "%s: %s; no log is kept"), path,
                                  g_strerror(error));
    std::string result = text;
    g_free(text);
    return result;
}

// Both strings are arguments, not part of the format, so a percent sign in a file name prints as
// it is.
std::string fallbackMessage(const std::string& why, const std::string& used) {
    // TRANSLATORS: at start-up: why the default animation was not opened,
    // then the file opened in its place.
    gchar* text = g_strdup_printf(dgettext("quorvantel", "%s; using %s"), why.c_str(), used.c_str());
    std::string result = text;
    g_free(text);
    return result;
}

std::string builtInFallbackMessage(const std::string& why, const std::string& installedWhy) {
    // TRANSLATORS: at start-up: why the default animation was not opened,
    // why the installed one was not either.
    gchar* text = g_strdup_printf(dgettext("quorvantel", "%s; %s; using a built-in standing figure"), why.c_str(),
                                  installedWhy.c_str());
    std::string result = text;
    g_free(text);
    return result;
}
