// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/animation_bytes.h"

#include "storage/file_report.h"
#include "storage/safe_replace.h"

#include <algorithm>
#include <cstring>

namespace {

struct MemorySource {
    const unsigned char* data;
    std::size_t size;
    std::size_t next = 0;

    // Copies the next run of borrowed bytes and advances the cursor, so 10 bytes with a capacity
    // of 4 go out as 4, 4, 2, then 0 on each later call.
    static std::size_t fill(void* context, unsigned char* block, std::size_t capacity) {
        MemorySource& source = *static_cast<MemorySource*>(context);
        const std::size_t n = std::min(capacity, source.size - source.next);
        std::memcpy(block, source.data + source.next, n);
        source.next += n;
        return n;
    }
};

}  // namespace

void encodeAnimation(const FrameSequence& sequence, std::vector<unsigned char>& bytes) {
    const std::int32_t count = sequence.count();
    // Sized before any pointer is taken, since growing may move the storage; two frames need 4 + 2
    // * 233 = 470 bytes.
    bytes.resize(animationFileSize(count));
    encodeFrameCount(count, bytes.data());
    // The size of a file without frames is the 4-byte count alone, so the first record lands right
    // behind it.
    encodeRecords(sequence, 0, count, bytes.data() + animationFileSize(0));
}

std::int32_t saveBytes(const char* name, const unsigned char* data, std::size_t size, Outcome* status) {
    if (name == nullptr || *name == '\0') return reportFailure(status, kFileNameEmpty, nullptr);
    MemorySource source{data, size};
    return safeReplaceFile(name, ByteSource{&MemorySource::fill, &source}, status);
}
