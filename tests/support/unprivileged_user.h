// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Running a piece of a test without the privilege to override permissions, so
// that permission bits take effect even when the tests run as root.

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

// The identity unprivileged code runs as: "nobody", or 65534 where there is no
// such user.
inline uid_t unprivilegedUid() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_uid : 65534;
}
inline gid_t unprivilegedGid() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_gid : 65534;
}

// As root, gives `dir` and everything in it to the unprivileged user, so that
// what runs as that user may work there; otherwise does nothing.
inline void handToUnprivilegedUser(const std::string& dir) {
    if (::geteuid() != 0) return;
    const uid_t uid = unprivilegedUid();
    const gid_t gid = unprivilegedGid();
    ::lchown(dir.c_str(), uid, gid);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        ::lchown(entry.path().c_str(), uid, gid);
    }
}

// Runs `body` and returns its text. As root, `body` runs in a child process
// with the unprivileged identity and its text comes back through a pipe.
inline std::string runUnprivileged(const std::function<std::string()>& body) {
    if (::geteuid() != 0) return body();
    const uid_t uid = unprivilegedUid();
    const gid_t gid = unprivilegedGid();
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(2);
        const std::string text = body();
        const bool written = ::write(channel[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    ::close(channel[0]);
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    if (!WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) return "child failed: " + std::to_string(wstatus);
    return text;
}

// Both: the directory handed over, then `body` run in it without privilege.
inline std::string asUnprivilegedUser(const std::string& dir, const std::function<std::string()>& body) {
    handToUnprivilegedUser(dir);
    return runUnprivileged(body);
}
