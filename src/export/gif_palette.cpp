// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/gif_palette.h"

// Finds and stores exact colours through a hash table beside the ordered colour list. Lookup and
// insertion probe upwards from the hashed slot, wrapping at the end, until they meet the colour or
// an empty slot.
int GifPalette::indexOf(std::uint32_t rgb) const {
    for (int slot = slotOf(rgb);; slot = (slot + 1) % kSlots) {
        if (values[slot] == 0) return -1;
        if (keys[slot] == rgb) return values[slot] - 1;
    }
}

bool GifPalette::add(std::uint32_t rgb) {
    int slot = slotOf(rgb);
    for (; values[slot] != 0; slot = (slot + 1) % kSlots) {
        if (keys[slot] == rgb) return true;
    }
    if (count == kMostColours) return false;
    keys[slot] = rgb;
    values[slot] = static_cast<std::int16_t>(count + 1);
    colours[count++] = rgb;
    return true;
}

void GifPalette::clear() {
    // Old keys may stay, since a key is read only where its value is nonzero.
    for (int slot = 0; slot < kSlots; ++slot) values[slot] = 0;
    count = 0;
}

int GifPalette::tableSize() const {
    // 5 colours give 8; none or one still gives 2.
    int size = 2;
    while (size < count) size *= 2;
    return size;
}
