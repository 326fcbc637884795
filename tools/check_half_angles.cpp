// SPDX-License-Identifier: GPL-3.0-or-later
// Compares halfAngleSinCos with the library's sin and cos of the half angle,
// rounded to float32, for every float bit pattern from FIRST up to LAST
// (inclusive; by default all 2^32), and names each one that differs. The
// whole range takes about fifteen minutes of one core; ranges can be run side
// by side.
//
// usage: check_half_angles [FIRST LAST]   (bit patterns, e.g. 0x80000000)

#include "pose/half_angle.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 1 && argc != 3) {
        std::fprintf(stderr, "usage: check_half_angles [FIRST LAST]\n");
        return 2;
    }
    const std::uint64_t first = argc == 3 ? std::strtoull(argv[1], nullptr, 0) : 0;
    const std::uint64_t last = argc == 3 ? std::strtoull(argv[2], nullptr, 0) : 0xFFFFFFFFu;
    constexpr int kBatch = 4096;
    float angles[kBatch], sines[kBatch], cosines[kBatch];
    std::uint64_t differing = 0;
    for (std::uint64_t next = first; next <= last;) {
        int n = 0;
        for (; n < kBatch && next <= last; ++n, ++next) {
            const std::uint32_t bits = static_cast<std::uint32_t>(next);
            std::memcpy(&angles[n], &bits, sizeof bits);
        }
        halfAngleSinCos(angles, n, sines, cosines);
        for (int i = 0; i < n; ++i) {
            const float sine = static_cast<float>(std::sin(double(angles[i]) / 2.0));
            const float cosine = static_cast<float>(std::cos(double(angles[i]) / 2.0));
            if (std::memcmp(&sine, &sines[i], sizeof sine) != 0 ||
                std::memcmp(&cosine, &cosines[i], sizeof cosine) != 0) {
                std::uint32_t bits;
                std::memcpy(&bits, &angles[i], sizeof bits);
                std::printf("0x%08x: %a %a, the library %a %a\n", unsigned(bits), sines[i], cosines[i], sine, cosine);
                ++differing;
            }
        }
    }
    std::printf("%llu of %llu angles differ\n", static_cast<unsigned long long>(differing),
                static_cast<unsigned long long>(last - first + 1));
    return differing == 0 ? 0 : 1;
}
