// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

int OutputFile::create(const std::string& targetName, ExportStatus& status) {
    discard();
    target = targetName;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return status.failOn(kExportWriteFailed, kCauseNotRegularFile, target);
    }
    const std::size_t slash = target.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = directory + "." + base + ".XXXXXX";
    const int fd = ::mkstemp(&pattern[0]);
    if (fd < 0) return status.failOn(kExportWriteFailed, kCauseSystemError, target, errno);
    temporary = pattern;
    ::fchmod(fd, newFileMode());
    stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        const int error = errno;
        ::close(fd);
        discard();
        return status.failOn(kExportWriteFailed, kCauseSystemError, target, error);
    }
    writeError = 0;
    return 0;
}

void OutputFile::write(const void* data, std::size_t size) {
    if (stream == nullptr || writeError != 0 || size == 0) return;
    errno = 0;
    if (std::fwrite(data, 1, size, stream) != size) writeError = errno != 0 ? errno : EIO;
}

int OutputFile::commit(ExportStatus& status) {
    if (stream == nullptr) return status.failOn(kExportWriteFailed, kCauseOutputNotOpen, target);
    errno = 0;
    if (writeError == 0 && std::fflush(stream) != 0) writeError = errno != 0 ? errno : EIO;
    if (writeError == 0 && ::fsync(::fileno(stream)) != 0) writeError = errno;
    errno = 0;
    const int closed = std::fclose(stream);
    stream = nullptr;
    if (writeError == 0 && closed != 0) writeError = errno != 0 ? errno : EIO;
    if (writeError == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) writeError = errno;
    if (writeError != 0) {
        const int error = writeError;
        discard();
        return status.failOn(kExportWriteFailed, kCauseSystemError, target, error);
    }
    temporary.clear();
    return 0;
}

void OutputFile::discard() {
    if (stream != nullptr) {
        std::fclose(stream);
        stream = nullptr;
    }
    if (!temporary.empty()) {
        ::unlink(temporary.c_str());
        temporary.clear();
    }
}
