// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/pose_library.h"

#include "anim/frame_sequence.h"
#include "anim/scene.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads poses from two folders of one-pose files, merges them into one list, and writes or deletes
// files in the user's folder alone. A reload sorts what it finds in a folder, checks the names,
// loads the files and notes the ones it passes over; then the user's poses displace shipped ones
// of the same name. Saving and removing change only the disk, so the list shows their effect after
// the next reload.
constexpr char kExtension[] = ".sff";
// The size of the array counts the closing NUL, which is not part of a file's name: 5 - 1 = 4.
constexpr std::size_t kExtensionLength = sizeof kExtension - 1;

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

bool endsWithExtension(const std::string& file) {
    // Strictly longer, so that a file named just ".sff" does not yield an empty pose name.
    return file.size() > kExtensionLength && file.compare(file.size() - kExtensionLength, kExtensionLength, kExtension) == 0;
}

// The poses of `folder` in name order appended to `into`; each file that
// cannot be one goes to `skipped` with the reason.
void readFolder(const std::string& folder, bool own, std::vector<PoseEntry>& into, std::vector<Outcome>& skipped) {
    if (folder.empty()) return;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened adds nothing to `skipped` either.
    if (dir == nullptr) return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        // Hidden files are no poses: an editor's backup, a half-written copy.
        if (file[0] == '.' || !endsWithExtension(file)) continue;
        names.push_back(file.substr(0, file.size() - kExtensionLength));
    }
    ::closedir(dir);
    // Sorted without the extension, which would change the order: "Arms" comes before "Arms Up",
    // but "Arms Up.sff" before "Arms.sff", a space being less than a dot.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name + kExtension;
        // A name found on disk can still hold bytes that a pose name may not, such as a control
        // character.
        const int nameCheck = checkPoseName(name);
        if (nameCheck != kOk) {
            skipped.push_back(Outcome::of(nameCheck, path));
            continue;
        }
        FrameSequence sequence;
        Outcome status;
        const std::int32_t read = sequence.loadReplacing(path.c_str(), &status);
        if (read < 0) {
            skipped.push_back(status);
            continue;
        }
        if (read == 0) {
            skipped.push_back(Outcome::of(kFileNoFrames, path));
            continue;
        }
        // Later frames of a longer file are ignored.
        into.push_back(PoseEntry{name, own, sequence.frameAt(0)});
    }
}

}  // namespace

int checkPoseName(const std::string& name) {
    if (name.empty()) return kPoseNameEmpty;
    if (name.find('/') != std::string::npos) return kPoseNameSlash;
    if (name[0] == '.') return kPoseNameDot;
    // Counted in bytes, not characters: 251 and the 4 of the extension make 255.
    if (name.size() > kMaxPoseNameBytes) return kPoseNameTooLong;
    if (!isUtf8(name)) return kPoseNameNotText;
    for (const char c : name) {
        // The cast matters where char is signed: the bytes of "é" would be negative there and pass
        // for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return kPoseNameNotText;
    }
    return kOk;
}

std::string userPoseFolder(const char* dataHome, const char* home) {
    if (isAbsolute(dataHome)) return std::string(dataHome) + "/zorvalit/poses";
    if (isAbsolute(home)) return std::string(home) + "/.local/share/zorvalit/poses";
    return std::string();
}

std::string userPoseFolderFromEnvironment() {
    return userPoseFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// Clearing the list ends the life of its entries, so a pointer from find() must not be kept across
// a reload.
void PoseLibrary::reload() {
    poses.clear();
    skipped.clear();
    std::vector<PoseEntry> shipped;
    std::vector<PoseEntry> own;
    readFolder(shippedFolder, false, shipped, skipped);
    readFolder(userFolder, true, own, skipped);
    for (PoseEntry& entry : shipped) {
        // `own` is still whole here; its entries are moved out only after this loop, as moving
        // them earlier would lose the names compared.
        const bool replaced = std::any_of(own.begin(), own.end(), [&](const PoseEntry& o) { return o.name == entry.name; });
        if (!replaced) poses.push_back(std::move(entry));
    }
    for (PoseEntry& entry : own) poses.push_back(std::move(entry));
}

const PoseEntry* PoseLibrary::find(const std::string& name) const {
    for (const PoseEntry& entry : poses) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// False for a shipped pose as well as for an unknown name.
bool PoseLibrary::hasOwn(const std::string& name) const {
    const PoseEntry* entry = find(name);
    return entry != nullptr && entry->own;
}

// Joins the parts without checking `name`; save() and remove() run checkPoseName() first, so that
// a '/' cannot lead out of the folder.
std::string PoseLibrary::ownFile(const std::string& name) const { return userFolder + "/" + name + kExtension; }

int PoseLibrary::save(const std::string& name, const Frame& pose, Outcome* why) const {
    Outcome ignored;
    Outcome& status = why != nullptr ? *why : ignored;
    const int nameCheck = checkPoseName(name);
    // The limit goes into numbers[0] for kPoseNameTooLong; the other name codes have no use for
    // it.
    if (nameCheck != kOk) return status.failWith(nameCheck, std::int64_t(kMaxPoseNameBytes));
    if (userFolder.empty()) return status.fail(kPoseNoHome);
    // Each missing folder from the first below the root, the user's alone.
    for (std::size_t slash = userFolder.find('/', 1);; slash = userFolder.find('/', slash + 1)) {
        const std::string part = userFolder.substr(0, slash);
        // A part that already exists is the usual case and keeps its permissions.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return status.failOn(kPoseFolderFailed, part, errno);
        if (slash == std::string::npos) break;
    }
    FrameSequence sequence;
    sequence.append(pose);
    if (sequence.save(ownFile(name).c_str(), &status) != 0) return -1;
    status = Outcome{};
    return 0;
}

int PoseLibrary::remove(const std::string& name, Outcome* why) const {
    Outcome ignored;
    Outcome& status = why != nullptr ? *why : ignored;
    const int nameCheck = checkPoseName(name);
    if (nameCheck != kOk) return status.failWith(nameCheck, std::int64_t(kMaxPoseNameBytes));
    if (userFolder.empty()) return status.fail(kPoseNoHome);
    const std::string file = ownFile(name);
    // The path lies in the user's folder, so asking for a pose that is only shipped fails here and
    // leaves the shipped file alone.
    if (::unlink(file.c_str()) != 0) return status.failOn(kPoseDeleteFailed, file, errno);
    status = Outcome{};
    return 0;
}
