// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file written beside its target before it takes the target's name, as a
// save (storage/safe_replace.h) and an export write theirs. Both name their
// temporary files alike, short and with the writing process's id, so that a
// target name of up to the file system's limit still works and what a killed
// process left is known and removed by the next one writing in that folder.

#include <string>
#include <sys/stat.h>

// The directory part of a path, "." for a bare name.
std::string directoryOf(const std::string& path);

// Where a write really goes: `name` with every symbolic link followed, so the
// file a link points to is replaced, not the link. A dangling link resolves
// to the missing file it names.
struct SaveTarget {
    std::string path;
    bool exists = false;
    struct stat info {};
};

// 0, or -1 with errno set (ELOOP after as many links as the kernel follows).
int resolveSaveTarget(const char* name, SaveTarget& target);

// A short name in `directory` that no other file there is likely to have:
// ".zorvalit-PID-" and 8 random letters.
std::string temporaryName(const std::string& directory);

// Removes from `directory` the temporary files and folders that processes no
// longer running left: one killed in the instant between naming its new file
// and renaming it, while writing where files cannot be unnamed, or while an
// export's pictures waited in their folder. A folder loses the files in it,
// never a folder below. A live process's (this one's included) are left alone.
// A save by rename and an export do this in their target's directory; the
// start, in the recovery directory, where the old contents an in-place save
// keeps are written.
void removeLeftTemporaries(const std::string& directory);

// A file being written in `directory` before it takes its final name. It is
// unnamed (O_TMPFILE) where the file system allows, so that a write cut short
// by a kill leaves nothing behind; elsewhere it has a temporary name.
struct NewFile {
    int fd = -1;
    std::string name;  // empty while unnamed
};

// Opens `file` with `mode` (less the umask); 0, or -1 with errno set.
int openNewFile(const std::string& directory, mode_t mode, NewFile& file);

// Closes the file and forgets it; the old file stays as it was.
void discardNewFile(NewFile& file);

// Gives the complete, flushed file a temporary name (the unnamed one only
// now), closes it and renames it over `path`; 0, or -1 with errno set.
int putInPlace(NewFile& file, const std::string& directory, const std::string& path);

// Flushes the directory so that a rename in it survives a crash. A failure
// here cannot undo the write, which is complete, so it is not reported.
void syncDirectory(const std::string& directory);
