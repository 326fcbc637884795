// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/recent_files.h"

#include "anim/scene_file.h"
#include "panel/translate.h"

#include <gio/gio.h>
#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>

namespace {

constexpr char kApplicationName[] = "zorvalit";
constexpr char kApplicationCall[] = "zorvalit %f";
constexpr char kAnimationMimeType[] = "application/x-zorvalit-animation";
constexpr char kSceneMimeType[] = "application/x-zorvalit-scene";

// Files used within one stamp of the list in this run are told apart by the
// order in which they were used.
std::map<std::string, std::uint64_t> usedThisRun;
std::uint64_t useCount = 0;

struct RecentEntry {
    std::string name;
    gint64 used;   // microseconds since 1970
    std::uint64_t order;
};

bool usedLater(const RecentEntry& a, const RecentEntry& b) {
    if (a.used != b.used) return a.used > b.used;
    return a.order > b.order;
}

// The list as it is on disk; an empty one when there is none yet. Null when
// it cannot be read, so that nothing is written over other programs' entries.
GBookmarkFile* readList(const std::string& path) {
    GBookmarkFile* list = g_bookmark_file_new();
    GError* error = nullptr;
    if (!g_bookmark_file_load_from_file(list, path.c_str(), &error)) {
        const bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
        if (!missing) {
            std::fprintf(stderr, translate("zorvalit: recent files: %s\n"), error->message);
            g_bookmark_file_free(list);
            list = nullptr;
        } else {
            g_bookmark_file_free(list);
            list = g_bookmark_file_new();
        }
        g_error_free(error);
    }
    return list;
}

// Written whole into a new file that then replaces the old one. A link is
// followed, as GLib replaces a file (g_file_replace): the
// file it points to gets the list, and the link stays. New files and the
// one replaced are the user's alone, as GTK leaves the list.
bool writeList(GBookmarkFile* list, const std::string& path, GError** error) {
    gsize length = 0;
    gchar* data = g_bookmark_file_to_data(list, &length, error);
    if (data == nullptr) return false;
    GFile* file = g_file_new_for_path(path.c_str());
    const bool written = g_file_replace_contents(file, data, length, nullptr, FALSE, G_FILE_CREATE_PRIVATE, nullptr,
                                                 nullptr, error) &&
                         g_file_set_attribute_uint32(file, G_FILE_ATTRIBUTE_UNIX_MODE, 0600,
                                                     G_FILE_QUERY_INFO_NONE, nullptr, error);
    g_object_unref(file);
    g_free(data);
    return written;
}

gint64 usedAt(GBookmarkFile* list, const char* uri) {
    GDateTime* stamp = nullptr;
    if (!g_bookmark_file_get_application_info(list, uri, kApplicationName, nullptr, nullptr, &stamp, nullptr) ||
        stamp == nullptr) {
        return 0;
    }
    // The stamp belongs to the list.
    return g_date_time_to_unix(stamp) * G_USEC_PER_SEC + g_date_time_get_microsecond(stamp);
}

}  // namespace

std::string recentListPath() {
    gchar* path = g_build_filename(g_get_user_data_dir(), "recently-used.xbel", nullptr);
    std::string name = path;
    g_free(path);
    return name;
}

void makeRecentListFolder() {
    gchar* folder = g_path_get_dirname(recentListPath().c_str());
    g_mkdir_with_parents(folder, 0700);
    g_free(folder);
}

void rememberRecentFile(const char* name) {
    if (name == nullptr || *name == '\0') return;
    gchar* absolute = g_canonicalize_filename(name, nullptr);
    gchar* uri = g_filename_to_uri(absolute, nullptr, nullptr);
    if (uri != nullptr) usedThisRun[absolute] = ++useCount;
    g_free(absolute);
    if (uri == nullptr) return;

    const std::string path = recentListPath();
    GBookmarkFile* list = readList(path);
    if (list != nullptr) {
        // As GtkRecentManager records a use: the application's count and
        // stamp, which also make the entry the most recently modified.
        g_bookmark_file_set_mime_type(list, uri, isSceneFileName(name) ? kSceneMimeType : kAnimationMimeType);
        g_bookmark_file_add_group(list, uri, kApplicationName);
        g_bookmark_file_add_application(list, uri, kApplicationName, kApplicationCall);
        makeRecentListFolder();
        GError* error = nullptr;
        if (!writeList(list, path, &error)) {
            std::fprintf(stderr, translate("zorvalit: recent files: %s\n"), error->message);
            g_error_free(error);
        }
        g_bookmark_file_free(list);
    }
    g_free(uri);
}

std::vector<std::string> recentFiles() {
    std::vector<RecentEntry> entries;
    GBookmarkFile* list = readList(recentListPath());
    if (list == nullptr) return {};
    gchar** uris = g_bookmark_file_get_uris(list, nullptr);
    for (gchar** uri = uris; *uri != nullptr; ++uri) {
        if (!g_bookmark_file_has_application(list, *uri, kApplicationName, nullptr)) continue;
        gchar* file = g_filename_from_uri(*uri, nullptr, nullptr);   // local files only
        if (file != nullptr && g_file_test(file, G_FILE_TEST_IS_REGULAR)) {
            const auto known = usedThisRun.find(file);
            entries.push_back({file, usedAt(list, *uri), known != usedThisRun.end() ? known->second : 0});
        }
        g_free(file);
    }
    g_strfreev(uris);
    g_bookmark_file_free(list);
    std::sort(entries.begin(), entries.end(), usedLater);
    std::vector<std::string> names;
    for (const RecentEntry& e : entries) {
        if (int(names.size()) == kRecentFileLimit) break;
        names.push_back(e.name);
    }
    return names;
}
