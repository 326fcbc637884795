// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/workplace/settings_text.h"

#include "panel/translate.h"

#include <glib.h>
#include <glib/gi18n.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Reads a small file into memory after checking its type, and parses the text as a key file.
// loadSettingsKeys builds on readSettingsText and passes on any result but kRead unchanged. The
// text is filled only with kRead, and a reason is set only with kRefused.
SettingsText readSettingsText(const std::string& file, std::string* text, std::string* why) {
    text->clear();
    // Non-blocking: opening a FIFO for reading waits for a writer otherwise.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT also comes from a missing folder in the path or a symbolic link that leads
        // nowhere; both count as no file yet.
        if (errno == ENOENT) return SettingsText::kMissing;
        *why = g_strerror(errno);
        return SettingsText::kRefused;
    }
    struct stat info {};
    SettingsText result = SettingsText::kRead;
    // Asked of the open descriptor, so the answer concerns the very file that is read below, even
    // if the name is given to another meanwhile.
    if (fstat(fd, &info) != 0) {
        *why = g_strerror(errno);
        result = SettingsText::kRefused;
    } else if (!S_ISREG(info.st_mode)) {
        *why = translate(N_("not a plain file"));
        result = SettingsText::kRefused;
    } else {
        char buffer[4096];
        ssize_t got = 0;
        // The text may pass the limit by up to one buffer, which is how too large a file shows. At
        // exactly 65536 bytes the loop reads once more, gets 0 and accepts the file; one byte more
        // ends it with the size over the limit.
        while (text->size() <= kLargestSettingsFile && (got = ::read(fd, buffer, sizeof buffer)) != 0) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) break;
            text->append(buffer, std::size_t(got));
        }
        if (got < 0) {
            *why = g_strerror(errno);
            result = SettingsText::kRefused;
        } else if (text->size() > kLargestSettingsFile) {
            *why = translate(N_("larger than a settings file"));
            result = SettingsText::kRefused;
        }
    }
    ::close(fd);
    // A failed or oversized read may have left part of the file here.
    if (result != SettingsText::kRead) text->clear();
    return result;
}

SettingsText loadSettingsKeys(const std::string& file, GKeyFile* keys, std::string* why) {
    std::string text;
    const SettingsText read = readSettingsText(file, &text, why);
    if (read != SettingsText::kRead) return read;
    // Keeping the comments lets them survive when the same keys are saved back to the file.
    if (!g_key_file_load_from_data(keys, text.data(), text.size(), G_KEY_FILE_KEEP_COMMENTS, nullptr)) {
        // GLib's message quotes the line, which may be anything.
        *why = translate(N_("not a key file"));
        return SettingsText::kRefused;
    }
    return SettingsText::kRead;
}
