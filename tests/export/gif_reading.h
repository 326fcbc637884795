// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Two independent looks at a written GIF: what Pillow shows of it, and the
// file's own block structure.

#include "export/picture.h"
#include "support/file_contents.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The GIF as Pillow decodes it: every frame as a viewer composes it.
struct DecodedGif {
    std::string error;   // empty when it was read
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int64_t frames = 0;
    std::string loop;    // the NETSCAPE2.0 count, or "none"
    std::vector<std::int32_t> durations;   // milliseconds
    std::vector<RgbPicture> pictures;
};

// Debian's Python, which python3-pil belongs to: another python3 may come
// first on PATH.
inline DecodedGif decodeWithPillow(const std::string& gif, const std::string& rawFile) {
    DecodedGif decoded;
    const char* source = std::getenv("ZORVALIT_SOURCE_DIR");
    if (source == nullptr) {
        decoded.error = "ZORVALIT_SOURCE_DIR is not set";
        return decoded;
    }
    const std::string command = "/usr/bin/python3 '" + std::string(source) + "/tests/export/read_gif.py' '" + gif +
                                "' '" + rawFile + "' 2>&1";
    std::string output;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
        if (::pclose(pipe) != 0) decoded.error = "Pillow failed: " + output;
    } else {
        decoded.error = "cannot run " + command;
    }
    if (!decoded.error.empty()) return decoded;
    std::istringstream lines(output);
    for (std::string word; lines >> word;) {
        if (word == "size") lines >> decoded.width >> decoded.height;
        if (word == "frames") lines >> decoded.frames;
        if (word == "loop") lines >> decoded.loop;
        if (word == "durations") {
            for (std::int32_t d; lines >> d;) decoded.durations.push_back(d);
        }
    }
    const std::string raw = readFile(rawFile);
    const std::size_t frameBytes = std::size_t(decoded.width) * std::size_t(decoded.height) * 3;
    if (frameBytes == 0 || raw.size() != frameBytes * std::size_t(decoded.frames)) {
        decoded.error = "Pillow gave " + std::to_string(raw.size()) + " bytes of pixels: " + output;
        return decoded;
    }
    for (std::int64_t f = 0; f < decoded.frames; ++f) {
        RgbPicture picture;
        picture.width = decoded.width;
        picture.height = decoded.height;
        picture.rgb.assign(raw.begin() + std::ptrdiff_t(std::size_t(f) * frameBytes),
                           raw.begin() + std::ptrdiff_t(std::size_t(f + 1) * frameBytes));
        decoded.pictures.push_back(std::move(picture));
    }
    return decoded;
}

// The blocks of a GIF file, walked by the format's own rules.
struct GifLayout {
    struct Image {
        int left = 0, top = 0, width = 0, height = 0;
        int localTable = 0;   // entries; 0 when the frame uses the global table
        int delay = -1;       // hundredths, from the control block before it
        int disposal = -1;
        int transparent = -1;   // the control block's transparent index; -1 for none
    };
    std::string error;
    int globalTable = 0;
    int loopCount = -1;       // -1 without a NETSCAPE2.0 block
    std::vector<Image> images;
    bool trailer = false;
};

inline GifLayout walkGif(const std::string& bytes) {
    GifLayout layout;
    std::size_t at = 0;
    const auto byte = [&](std::size_t i) { return i < bytes.size() ? int(std::uint8_t(bytes[i])) : -1; };
    const auto word = [&](std::size_t i) { return byte(i) | byte(i + 1) << 8; };
    // Sub-blocks up to their terminator; returns the position after it.
    const auto skipSubBlocks = [&](std::size_t i) {
        while (byte(i) > 0) i += std::size_t(byte(i)) + 1;
        return i + 1;
    };
    if (bytes.compare(0, 6, "GIF89a") != 0) {
        layout.error = "no GIF89a header";
        return layout;
    }
    const int screenFlags = byte(10);
    at = 13;
    if (screenFlags & 0x80) {
        layout.globalTable = 1 << ((screenFlags & 7) + 1);
        at += std::size_t(layout.globalTable) * 3;
    }
    GifLayout::Image next;
    while (at < bytes.size()) {
        const int introducer = byte(at);
        if (introducer == 0x3B) {
            layout.trailer = true;
            break;
        }
        if (introducer == 0x21) {
            const int label = byte(at + 1);
            if (label == 0xF9) {
                next.disposal = (byte(at + 3) >> 2) & 7;
                next.transparent = byte(at + 3) & 1 ? byte(at + 6) : -1;
                next.delay = word(at + 4);
            } else if (label == 0xFF && bytes.compare(at + 3, 11, "NETSCAPE2.0") == 0) {
                layout.loopCount = word(at + 16);
            }
            at = skipSubBlocks(at + 2);
        } else if (introducer == 0x2C) {
            next.left = word(at + 1);
            next.top = word(at + 3);
            next.width = word(at + 5);
            next.height = word(at + 7);
            const int flags = byte(at + 9);
            at += 10;
            next.localTable = flags & 0x80 ? 1 << ((flags & 7) + 1) : 0;
            at += std::size_t(next.localTable) * 3;
            at = skipSubBlocks(at + 1);   // past the LZW code size
            layout.images.push_back(next);
            next = GifLayout::Image{};
        } else {
            layout.error = "unknown block " + std::to_string(introducer) + " at " + std::to_string(at);
            break;
        }
    }
    if (!layout.trailer && layout.error.empty()) layout.error = "no trailer";
    return layout;
}
