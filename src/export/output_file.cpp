// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/output_file.h"

#include "storage/file_io.h"

#include <cerrno>
#include <unistd.h>

namespace {

// Gathers an export's bytes in a 64 KiB buffer on their way to a new file that takes the target's
// place only in commit. The order is create, then the writes, then commit or discard. A write
// returns nothing: the first error stays in writeError, stops further output and is reported by
// commit.
constexpr std::size_t kBufferSize = std::size_t(64) * 1024;

}  // namespace

int OutputFile::create(const std::string& targetName, Outcome* status, const ExportInput& input) {
    // Drops a file still open from an earlier create, so one object can serve again.
    discard();
    target = targetName;
    if (resolveSaveTarget(target.c_str(), resolved) != 0) {
        return status->failOn(kExportSystemError, target, errno);
    }
    if (resolved.exists && !S_ISREG(resolved.info.st_mode)) {
        return status->failOn(kExportNotRegularFile, target);
    }
    if (resolved.exists && input.is(resolved.info)) return status->failOn(kExportOutputIsInput, target);
    const std::string directory = directoryOf(resolved.path);
    removeLeftTemporaries(directory);
    if (openNewFile(directory, 0666, file) != 0) return status->failOn(kExportSystemError, target, errno);
    buffer.clear();
    buffer.reserve(kBufferSize);
    written = 0;
    writeError = 0;
    return 0;
}

void OutputFile::writeOut(const unsigned char* data, std::size_t size) {
    if (writeError != 0 || size == 0) return;
    // Cleared so that a failure that sets no errno is seen as 0 and recorded as EIO; a writeError
    // of 0 would mean success.
    errno = 0;
    if (writeFully(file.fd, data, size, written) != 0) {
        writeError = errno != 0 ? errno : EIO;
        return;
    }
    written += static_cast<off_t>(size);
}

void OutputFile::write(const void* data, std::size_t size) {
    if (file.fd < 0 || writeError != 0 || size == 0) return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Held bytes go out first to keep the order. With 60000 held, 6000 more would make 66000, over
    // 65536, so the 60000 are written and the 6000 held.
    if (buffer.size() + size > kBufferSize) {
        writeOut(buffer.data(), buffer.size());
        buffer.clear();
    }
    if (size >= kBufferSize) {
        writeOut(bytes, size);
    } else {
        buffer.insert(buffer.end(), bytes, bytes + size);
    }
}

int OutputFile::commit(Outcome* status) {
    if (file.fd < 0) return status->failOn(kExportOutputNotOpen, target);
    writeOut(buffer.data(), buffer.size());
    buffer.clear();
    // The data must reach the disk before the file takes the target's name, or a crash could leave
    // that name on incomplete contents.
    if (writeError == 0 && ::fsync(file.fd) != 0) writeError = errno;
    const std::string directory = directoryOf(resolved.path);
    if (writeError == 0 && putInPlace(file, directory, resolved.path) != 0) writeError = errno;
    if (writeError != 0) {
        const int error = writeError;
        discard();
        return status->failOn(kExportSystemError, target, error);
    }
    file.name.clear();
    syncDirectory(directory);
    return 0;
}

void OutputFile::discard() {
    discardNewFile(file);
    file.name.clear();
    buffer.clear();
}
