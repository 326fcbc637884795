// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/export_settings.h"

#include "panel/workplace/settings_text.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Keeps the export options in the "Export" group of the user's settings file. Loading starts from
// the ExportOptions defaults and replaces a field only when its key is present and valid, so one
// bad entry does not spoil the rest. Saving reads the file first, changes only its own keys and
// writes everything back, because the file is shared with other groups. Both go through
// loadSettingsKeys, and its refusal stops a save but merely leaves the defaults on a load.
constexpr char kGroup[] = "Export";
// Indexed by ExportCamera, so the order must match the enum. The file holds these words rather
// than numbers; renaming one makes files that contain it fall back to the default.
const char* const kCameraNames[kExportCameraCount] = {"preview", "start", "fit"};

// The whole number at `key` when it lies in [low, high], else `value` as it was.
void readWhole(GKeyFile* keys, const char* key, std::int64_t low, std::int64_t high, std::int32_t& value) {
    gchar* text = g_key_file_get_value(keys, kGroup, key, nullptr);
    if (text == nullptr) return;
    gint64 number = 0;
    // The parser rejects surrounding spaces, trailing text and numbers outside the limits, hence
    // the strip before it. A width of 70000 exceeds 65535 and leaves 800. The cast loses nothing,
    // as the highest limit passed is 65536.
    if (g_ascii_string_to_signed(g_strstrip(text), 10, low, high, &number, nullptr)) value = std::int32_t(number);
    g_free(text);
}

void readFlag(GKeyFile* keys, const char* key, bool& value) {
    GError* error = nullptr;
    const gboolean flag = g_key_file_get_boolean(keys, kGroup, key, &error);
    // The getter returns FALSE for a missing or malformed key too; only the error tells that apart
    // from a stored false.
    if (error == nullptr) value = flag != FALSE;
    g_clear_error(&error);
}

// g_ascii_strtod reads the C way whatever the locale.
void readSeconds(GKeyFile* keys, const char* key, double& value) {
    gchar* text = g_key_file_get_value(keys, kGroup, key, nullptr);
    if (text == nullptr) return;
    g_strstrip(text);
    char* end = nullptr;
    // The conversion reports overflow through errno but does not reset it on success, so an old
    // value would look like a failure.
    errno = 0;
    const double seconds = g_ascii_strtod(text, &end);
    // The end checks reject empty text and leftovers such as "12s", and isfinite rejects "inf" and
    // "nan". There is no upper limit here; the spin button clamps what it shows.
    if (errno == 0 && end != text && *end == '\0' && std::isfinite(seconds) && seconds >= 0.0) value = seconds;
    g_free(text);
}

void readCamera(GKeyFile* keys, int& value) {
    gchar* text = g_key_file_get_value(keys, kGroup, "camera", nullptr);
    if (text == nullptr) return;
    g_strstrip(text);
    for (int i = 0; i < kExportCameraCount; ++i) {
        // An unknown name matches nothing and leaves the value as it was.
        if (std::strcmp(text, kCameraNames[i]) == 0) value = i;
    }
    g_free(text);
}

}  // namespace

std::string settingsFileName() {
    gchar* name = g_build_filename(g_get_user_config_dir(), "zorvalit", "settings.ini", nullptr);
    std::string file = name;
    g_free(name);
    return file;
}

ExportOptions loadExportOptions(const std::string& file) {
    ExportOptions options;
    GKeyFile* keys = g_key_file_new();
    std::string why;
    // The reason for a failure is dropped: without readable settings the caller simply gets the
    // defaults.
    if (loadSettingsKeys(file, keys, &why) == SettingsText::kRead) {
        readWhole(keys, "width", 1, 65535, options.width);
        readWhole(keys, "height", 1, 65535, options.height);
        readWhole(keys, "rate", 1, 120, options.rate);
        readCamera(keys, options.camera);
        readFlag(keys, "environment", options.environment);
        readWhole(keys, "loops", 0, 65536, options.loops);
        readSeconds(keys, "duration", options.duration);
        readFlag(keys, "transparent", options.transparent);
    }
    g_key_file_free(keys);
    return options;
}

int saveExportOptions(const std::string& file, const ExportOptions& options, std::string* why) {
    GKeyFile* keys = g_key_file_new();
    // Another program's keys, the workplace's and ours of a later version
    // stay; a file that is no settings file is not written over.
    std::string refused;
    // Only a refusal ends the save; with any other result it goes on with the keys loaded so far.
    if (loadSettingsKeys(file, keys, &refused) == SettingsText::kRefused) {
        gchar* shown = g_filename_display_name(file.c_str());
        if (why != nullptr) *why = std::string(shown) + ": " + refused;
        g_free(shown);
        g_key_file_free(keys);
        return -1;
    }
    g_key_file_set_integer(keys, kGroup, "width", options.width);
    g_key_file_set_integer(keys, kGroup, "height", options.height);
    g_key_file_set_integer(keys, kGroup, "rate", options.rate);
    // Guards the array index below: a camera outside the enum is saved as "preview".
    const int camera = options.camera >= 0 && options.camera < kExportCameraCount ? options.camera : 0;
    g_key_file_set_string(keys, kGroup, "camera", kCameraNames[camera]);
    g_key_file_set_boolean(keys, kGroup, "environment", options.environment);
    g_key_file_set_integer(keys, kGroup, "loops", options.loops);
    gchar seconds[G_ASCII_DTOSTR_BUF_SIZE];
    // Written with a decimal point in every locale, to match readSeconds; 2.5 would otherwise
    // become "2,5" in some and be rejected on loading.
    g_key_file_set_value(keys, kGroup, "duration", g_ascii_dtostr(seconds, sizeof seconds, options.duration));
    g_key_file_set_boolean(keys, kGroup, "transparent", options.transparent);

    gchar* folder = g_path_get_dirname(file.c_str());
    int result = 0;
    GError* error = nullptr;
    // The folder may not exist yet; an existing one counts as success. New folders are accessible
    // to the user alone.
    if (g_mkdir_with_parents(folder, 0700) != 0) {
        if (why != nullptr) *why = std::string(folder) + ": " + g_strerror(errno);
        result = -1;
    } else if (!g_key_file_save_to_file(keys, file.c_str(), &error)) {
        if (why != nullptr) *why = error->message;
        g_clear_error(&error);
        result = -1;
    }
    g_free(folder);
    g_key_file_free(keys);
    return result;
}
