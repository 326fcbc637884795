// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A GIF colour table of up to 256 colours (0xRRGGBB) with a hashed lookup of
// the index of an exact colour.
struct GifPalette {
    static constexpr int kMostColours = 256;

    int size() const { return count; }
    std::uint32_t colour(int index) const { return colours[index]; }
    // The index of `rgb`, or -1 when the table does not hold it.
    int indexOf(std::uint32_t rgb) const;
    // Adds `rgb` unless held; false when it is new and the table is full.
    bool add(std::uint32_t rgb);
    void clear();
    // Entries a GIF table must have for these colours: a power of two, 2 to 256.
    int tableSize() const;

private:
    static constexpr int kSlots = 1024;   // open addressing, at most a quarter full
    static int slotOf(std::uint32_t rgb) { return int((rgb * 2654435761u) >> 22); }

    std::uint32_t colours[kMostColours] = {};
    int count = 0;
    std::uint32_t keys[kSlots] = {};
    std::int16_t values[kSlots] = {};    // index + 1; 0 for an empty slot
};

inline std::uint32_t packRgb(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
}
