// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/stale_recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

namespace {

// The names in `directory` that belong to recovery sets, by stem.
std::map<std::string, std::vector<std::string>> namesByStem(const std::string& directory) {
    std::map<std::string, std::vector<std::string>> sets;
    DIR* listing = ::opendir(directory.c_str());
    // A directory that cannot be opened, such as one not made yet, counts as holding no sets.
    if (listing == nullptr) return sets;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        // The first dot ends the stem, so "5-6.name.tmp" is listed under "5-6" together with
        // "5-6.name".
        const std::size_t dot = name.find('.');
        if (dot == std::string::npos) continue;
        const std::string stem = name.substr(0, dot);
        if (isRecoveryStem(stem)) sets[stem].push_back(name);
    }
    ::closedir(listing);
    return sets;
}

// Compares whole paths, so "5-6.name.tmp" is no set file although it shares the stem.
bool isSetFile(const RecoveryFiles& files, const std::string& name) {
    const std::string path = files.directory + "/" + name;
    return path == files.document() || path == files.sceneDocument() || path == files.originalName() || path == files.lock() ||
           path == files.kept();
}

}  // namespace

std::vector<StaleRecovery> findStaleRecoveries(const std::string& directory, const std::string& ownStem) {
    std::vector<StaleRecovery> found;
    for (const auto& [stem, names] : namesByStem(directory)) {
        // This editor's set must never be taken for stale, even if its lock is not held yet.
        if (stem == ownStem) continue;
        StaleRecovery stale;
        stale.files = RecoveryFiles{directory, stem};
        Outcome why;
        // A set that is locked by another editor or cannot be locked is skipped without a report.
        // Everything below relies on holding the lock.
        if (lockRecoveryFiles(stale.files, stale.lock, &why) != kLocked) continue;
        // Temporary files of a write the end cut short.
        for (const std::string& name : names) {
            // Done only under the lock: a running editor may be about to rename its temporary
            // file.
            if (!isSetFile(stale.files, name)) ::unlink((directory + "/" + name).c_str());
        }
        // The editor writes one kind, then removes the other: both are there
        // only when it ended between, and then the later one is the copy.
        struct stat info {};
        struct stat sceneInfo {};
        // Only ENOENT proves a document missing. After any other error it counts as present, so
        // the set is not discarded below.
        const bool animation = ::lstat(stale.files.document().c_str(), &info) == 0 || errno != ENOENT;
        const bool scene = ::lstat(stale.files.sceneDocument().c_str(), &sceneInfo) == 0 || errno != ENOENT;
        // Also clears the lock file that lockRecoveryFiles has just made, if the owner removed its
        // set after the listing.
        if (!animation && !scene) {
            discardStaleRecovery(stale);
            continue;
        }
        stale.scene = scene && (!animation || sceneInfo.st_mtime > info.st_mtime);
        // From here `info` describes the chosen document, whichever kind it is.
        if (stale.scene) info = sceneInfo;
        stale.savedAt = info.st_mtime;
        // Opened only to learn whether it can be; a refusal is stored in `unreadable` and the set
        // is still returned.
        const int fd = openRecoveryFile(staleDocument(stale), O_RDONLY, &stale.unreadable);
        if (fd >= 0) {
            ::close(fd);
            if (readOriginalName(stale.files, stale.originalName, &why) != 0) stale.unreadable = why;
        }
        // `info` is only scratch space here, as savedAt has already been taken from it.
        stale.keptUnreadable = ::lstat(stale.files.kept().c_str(), &info) == 0;
        // The lock cannot be copied; the move hands its descriptor on, and the set stays locked in
        // the result.
        found.push_back(std::move(stale));
    }
    // Documents of the same second keep the order of the map, which sorts by stem.
    std::stable_sort(found.begin(), found.end(),
                     [](const StaleRecovery& a, const StaleRecovery& b) { return a.savedAt > b.savedAt; });
    return found;
}

void discardStaleRecovery(StaleRecovery& stale) {
    removeRecoveryDocument(stale.files);
    ::unlink(stale.files.kept().c_str());
    // Last, so that the set stays locked until its other files are gone.
    removeLockFile(stale.files, stale.lock);
}

int keepUnreadableRecovery(const StaleRecovery& stale, Outcome* why) {
    // An empty file is enough: findStaleRecoveries looks only at whether it exists.
    return replaceRecoveryFile(stale.files.kept(), "", 0, why);
}

int adoptStaleRecovery(StaleRecovery& stale, const RecoveryFiles& own, Outcome* why) {
    // Written before the document moves, so that the document does not appear under the new stem
    // without its original name.
    if (writeOriginalName(own, stale.originalName, why) != 0) return -1;
    if (::rename(staleDocument(stale).c_str(), own.documentOf(stale.scene).c_str()) != 0) {
        why->failOn(kRecoverySystemError, staleDocument(stale), errno);
        ::unlink(own.originalName().c_str());
        // The side file just written is gone again and the stale set keeps its lock, so the caller
        // can still decide about it.
        return -1;
    }
    // The moved document no longer has the stale name, so this removes only what is left under the
    // old stem.
    discardStaleRecovery(stale);
    return 0;
}
