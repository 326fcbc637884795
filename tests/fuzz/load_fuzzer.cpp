// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to FrameSequence::load. An accepted file must save and
// load back to the same frames bit for bit, and its saved bytes must be the
// input's count and records; a refused file must append nothing and say why.

#include "anim/frame_sequence.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kRecordSize = 233;

// One private directory per process, on tmpfs when there is one so that the
// saves' fsync costs nothing; removed at exit.
struct Scratch {
    std::string dir;
    std::string input;
    std::string saved;

    Scratch() {
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        dir = std::string(base) + "/zorvalit-fuzz-XXXXXX";
        if (::mkdtemp(&dir[0]) == nullptr) std::abort();
        input = dir + "/input.sff";
        saved = dir + "/saved.sff";
    }
    ~Scratch() {
        ::unlink(input.c_str());
        ::unlink(saved.c_str());
        ::rmdir(dir.c_str());
    }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

void writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
    ::close(fd);
}

std::vector<std::uint8_t> readFile(const std::string& name) {
    std::vector<std::uint8_t> bytes;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    std::uint8_t buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    ::close(fd);
    return bytes;
}

void check(bool condition) {
    if (!condition) std::abort();
}

bool sameStoredFields(const Frame& a, const Frame& b) {
    if (a.interval != b.interval || a.frequency != b.frequency || a.easing != b.easing) return false;
    for (int j = 0; j < kLimbCount; ++j) {
        const Limb& x = a.limbs[j];
        const Limb& y = b.limbs[j];
        if (std::memcmp(&x.angleXY, &y.angleXY, sizeof x.angleXY) != 0 ||
            std::memcmp(&x.angleYZ, &y.angleYZ, sizeof x.angleYZ) != 0 ||
            std::memcmp(&x.angleZX, &y.angleZX, sizeof x.angleZX) != 0 ||
            std::memcmp(&x.length, &y.length, sizeof x.length) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Scratch& s = scratch();
    writeFile(s.input, data, size);

    FrameSequence loaded;
    Outcome status;
    if (loaded.load(s.input.c_str(), &status) != 0) {
        check(status.code == kFileTruncated || status.code == kFileNotFinite);
        check(status.name == s.input);
        check(loaded.count() == 0);
        return 0;
    }
    check(status.ok());
    for (const Frame& f : loaded.allFrames()) {
        for (const Limb& limb : f.limbs) check(limb.children.empty());
    }

    check(loaded.save(s.saved.c_str(), &status) == 0 && status.ok());
    // The saved file is the input's count and records; trailing bytes and a
    // count of zero or below leave nothing else.
    const std::vector<std::uint8_t> bytes = readFile(s.saved);
    const std::size_t records = static_cast<std::size_t>(loaded.count()) * kRecordSize;
    check(bytes.size() == 4 + records);
    if (loaded.count() > 0) check(std::memcmp(bytes.data(), data, bytes.size()) == 0);
    else check(bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0);

    FrameSequence again;
    check(again.load(s.saved.c_str(), &status) == 0 && status.ok());
    check(again.count() == loaded.count());
    for (std::int32_t k = 0; k < loaded.count(); ++k) check(sameStoredFields(again.frameAt(k), loaded.frameAt(k)));
    return 0;
}
