// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/gltf_writer.h"

#include "export/bvh_writer.h"
#include "export/motion_fixtures.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The scene itself (nodes, animation, figure) is read back by three.js and
// Blender and checked by the Khronos validator in motion_readers_test.cpp;
// here the containers and the failures.

namespace {

using namespace motion_fixtures;

// Writes motion files into a temporary directory and takes them apart again, to check the two glTF
// containers, a refused export and the progress reports. A .glb is split by chunksOf(), which
// reads its lengths with word(), four bytes with the lowest first; the buffer of a .gltf is
// recovered from its data URI by fromBase64(), so that the two can be compared byte for byte. The
// writers share one signature and return 0 on success or -1 with the reason in the Outcome, which
// lets the progress test run them from a table.
std::uint32_t word(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

std::string fromBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    // Holds the bits read so far, of which the lowest count are still to be written. Two
    // characters bring 12 bits: one byte goes out and 4 bits wait for the next character.
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        bits = bits << 6 | std::uint32_t(alphabet.find(c));
        count += 6;
        if (count >= 8) {
            count -= 8;
            // The mask drops the bits above this byte, which were written earlier. Bits left over
            // at the end are padding and are discarded.
            bytes += static_cast<char>((bits >> count) & 0xff);
        }
    }
    return bytes;
}

struct Glb {
    std::string json;
    std::string binary;
};

// The chunks of a .glb, checking the framing on the way.
Glb chunksOf(const std::string& file) {
    // A 12-byte header holds the magic, the version and the length of the whole file. Each chunk
    // then has its length, a four-letter type and its data, so the JSON text starts at byte 20.
    Glb glb;
    EXPECT_EQ(file.substr(0, 4), "glTF");
    EXPECT_EQ(word(file, 4), 2u);
    EXPECT_EQ(word(file, 8), file.size());
    const std::uint32_t jsonLength = word(file, 12);
    EXPECT_EQ(jsonLength % 4, 0u);
    EXPECT_EQ(file.substr(16, 4), "JSON");
    glb.json = file.substr(20, jsonLength);
    const std::size_t bin = 20 + jsonLength;
    EXPECT_EQ(word(file, bin) % 4, 0u);
    // The length is given because a string built from the literal alone would end before its zero
    // byte.
    EXPECT_EQ(file.substr(bin + 4, 4), std::string("BIN\0", 4));
    glb.binary = file.substr(bin + 8, word(file, bin));
    // Nothing may follow the binary chunk.
    EXPECT_EQ(bin + 8 + glb.binary.size(), file.size());
    return glb;
}

// Both containers hold one scene: the same JSON but for where the buffer is,
// and the same bytes.
TEST(GltfContainers, EmbeddedAndBinaryHoldTheSameScene) {
    TempDir dir;
    const std::string glbPath = dir.file("motion.glb");
    const std::string gltfPath = dir.file("motion.gltf");
    Outcome status;
    AnimationSampler sampler = planned(stretching(), 30);
    ASSERT_EQ(writeGlb(sampler, requestFor(glbPath), ExportProgress{}, &status), 0) << describe(status);
    ASSERT_EQ(writeGltf(sampler, requestFor(gltfPath), ExportProgress{}, &status), 0) << describe(status);

    const Glb glb = chunksOf(readFile(glbPath));
    // The text stops right after the number, as the containers differ from there on. A longer
    // number with the same first digits would still be caught by the check of what follows it.
    const std::string buffer = ",\"buffers\":[{\"byteLength\":" + std::to_string(glb.binary.size());
    const std::size_t glbBuffer = glb.json.rfind(buffer);
    ASSERT_NE(glbBuffer, std::string::npos) << "the buffer's byteLength is the BIN chunk's";
    std::string rest = glb.json.substr(glbBuffer + buffer.size());
    // The JSON chunk is filled up with spaces to a multiple of four, and these aren't part of the
    // scene.
    rest.erase(rest.find_last_not_of(' ') + 1);
    EXPECT_EQ(rest, "}]}");

    const std::string gltf = readFile(gltfPath);
    const std::string uri = buffer + ",\"uri\":\"data:application/octet-stream;base64,";
    const std::size_t at = gltf.find(uri);
    ASSERT_NE(at, std::string::npos);
    // All that precedes the buffer, the whole description of the scene, must match character for
    // character.
    EXPECT_EQ(gltf.substr(0, at), glb.json.substr(0, glbBuffer));
    const std::size_t data = at + uri.size();
    // Base64 has no quotation mark, so the next one closes the URI.
    const std::size_t end = gltf.find('"', data);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(fromBase64(gltf.substr(data, end - data)), glb.binary);
    EXPECT_EQ(gltf.substr(end), "\"}]}\n");
}

TEST(GltfFailure, JointAtInfinityIsRefusedAndLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("motion.glb");
    ASSERT_TRUE(writeFile(path, "old"));
    Frame huge = posed({}, 100, 1, LINEAR);
    // Each length is finite, but their sum of 6e38 exceeds the largest float, about 3.4e38. The
    // overflow therefore shows at the second limb, the one the message must name.
    huge.limbs[ARMUPL].length = 3e38f;
    huge.limbs[ARMDOWNL].length = 3e38f;
    AnimationSampler sampler = planned(sequenceOf({huge}), 30);
    Outcome status;
    EXPECT_EQ(writeGlb(sampler, requestFor(path), ExportProgress{}, &status), -1);
    EXPECT_EQ(status.code, kExportJointAtInfinity);
    EXPECT_NE(describe(status).find("ARMDOWNL"), std::string::npos) << describe(status);
    EXPECT_EQ(readFile(path), "old");
}

// The command line draws its progress bar from these reports: they rise to
// the end and reach it.
TEST(MotionProgress, EveryWriterReportsUpToTheWhole) {
    TempDir dir;
    using Writer = int (*)(AnimationSampler&, const ExportRequest&, const ExportProgress&, Outcome*);
    const std::pair<const char*, Writer> writers[] = {{"m.bvh", writeBvh}, {"m.glb", writeGlb}, {"m.gltf", writeGltf}};
    for (const auto& [name, write] : writers) {
        std::vector<std::pair<std::int64_t, std::int64_t>> reports;
        ExportProgress progress;
        // The lambda below captures nothing and reaches the list through this pointer, so the list
        // has to outlive the write.
        progress.context = &reports;
        progress.report = [](void* context, std::int64_t done, std::int64_t total) {
            static_cast<std::vector<std::pair<std::int64_t, std::int64_t>>*>(context)->push_back({done, total});
        };
        AnimationSampler sampler = planned(swinging(), 30);
        Outcome status;
        ASSERT_EQ(write(sampler, requestFor(dir.file(name)), progress, &status), 0) << describe(status);
        // Has to stop the test here, as back() below needs at least one report.
        ASSERT_FALSE(reports.empty()) << name;
        for (std::size_t i = 1; i < reports.size(); ++i) {
            // The same amount may be reported twice but must not fall, and the total must stay
            // what it was in the first report.
            EXPECT_GE(reports[i].first, reports[i - 1].first) << name;
            EXPECT_EQ(reports[i].second, reports[0].second) << name;
        }
        EXPECT_EQ(reports.back().first, reports.back().second) << name;
    }
}

}  // namespace
