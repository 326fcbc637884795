// SPDX-License-Identifier: GPL-3.0-or-later
// The motion files opened by the programs people open them in: Blender's
// importers, three.js's loaders and the Khronos glTF validator. Each reader
// script plays the file to every sample and compares the joints with the
// positions the model solves, within 1e-4 model units.
#include "export/bvh_writer.h"
#include "export/gltf_writer.h"
#include "export/motion_fixtures.h"
#include "export/scene_fixtures.h"
#include "reasons/reason.h"
#include "support/command_run.h"
#include "support/german_locale.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace {

using namespace motion_fixtures;

// The readers' verdict: "max error E" within 1e-4, and the script agreeing.
void expectClose(const CommandRun& result) {
    const std::size_t at = result.output.find("max error ");
    ASSERT_NE(at, std::string::npos) << result.output;
    const double error = std::strtod(result.output.c_str() + at + 10, nullptr);
    // The figure the reader reached, for the test log.
    std::printf("%s\n", result.output.substr(at, result.output.find('\n', at) - at).c_str());
    EXPECT_LT(error, 1e-4) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// A name inside a JSON string: figure names may hold quotes.
std::string jsonText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

using Writer = int (*)(AnimationSampler&, const ExportRequest&, const ExportProgress&, Outcome*);

class MotionReaders : public ::testing::Test {
protected:
    // Exports the figure as `name` beside expected.json, every sample's
    // joints; the first `durationLimit` seconds, when given.
    std::string exported(const char* name, Writer write, double durationLimit = 0.0) {
        const std::string path = dir.file(name);
        AnimationSampler sampler = planned(everything(), 30, durationLimit);
        Outcome status;
        EXPECT_EQ(write(sampler, requestFor(path), ExportProgress{}, &status), 0) << describe(status);
        expect(sampler);
        return path;
    }

    // Has the editor export the figure as `name` under a German locale,
    // with options whose numbers it must read the C way; writes
    // expected.json as exported() does.
    std::string exportedInGerman(const char* name) {
        const std::string input = dir.file("figure.sff");
        EXPECT_EQ(everything().save(input.c_str()), 0);
        const std::string path = dir.file(name);
        const CommandRun editor =
            runCommand("LC_ALL=" + std::string(kGermanLocale) + " '" + fromEnvironment("ZORVALIT_BUILD_DIR") +
                "/bin/zorvalit' --export '" + path + "' --fps 30 --yaw 22.5 --duration 3600.5 '" + input + "'");
        EXPECT_EQ(editor.exitCode, 0) << editor.output;
        // The figure as the file holds it: loading rebuilds its turns.
        FrameSequence loaded;
        EXPECT_GT(loaded.loadReplacing(input.c_str()), 0);
        AnimationSampler sampler = planned(loaded, 30);
        expect(sampler);
        return path;
    }

    void expect(AnimationSampler& sampler) {
        expect(sampler, [&sampler](std::int64_t k) { return solvedJoints(sampler, k); });
    }

    // expected.json of the points `joints` gives for each sample.
    void expect(AnimationSampler& sampler, const std::function<std::map<std::string, Point>(std::int64_t)>& joints) {
        std::ofstream out(dir.file("expected.json"));
        out.precision(9);
        // The clip lasts the loop, or the duration.
        out << "{\"rate\": 30, \"length\": " << sampler.exportMilliseconds() / 1000.0 << ", \"samples\": [";
        for (std::int64_t k = 0; k < sampler.count(); ++k) {
            out << (k > 0 ? "," : "") << "{\"index\": " << k << ", \"joints\": {";
            bool first = true;
            for (const auto& [joint, p] : joints(k)) {
                out << (first ? "" : ",") << "\"" << jsonText(joint) << "\": [" << p[0] << ", " << p[1] << ", " << p[2] << "]";
                first = false;
            }
            out << "}}";
        }
        out << "]}\n";
    }

    CommandRun blender(const std::string& file) {
        // Debian's Blender needs Debian's Python first on the PATH; its
        // settings stay in the test's directory.
        return runCommand("env -i PATH=/usr/bin:/bin HOME='" + dir.path + "' blender -b --factory-startup --python '" +
                   fromEnvironment("ZORVALIT_SOURCE_DIR") + "/tests/export/readers/blender_check.py' -- '" + file +
                   "' '" + dir.file("expected.json") + "'");
    }

    // The scripts sit beside the node_modules that npm ci installed.
    CommandRun node(const char* script, const std::string& arguments) {
        return runCommand("node '" + fromEnvironment("ZORVALIT_BUILD_DIR") + "/node/" + script + "' " + arguments);
    }

    CommandRun three(const std::string& file) {
        return node("three_check.mjs", "'" + file + "' '" + dir.file("expected.json") + "'");
    }

    TempDir dir;
};

TEST_F(MotionReaders, BlenderImportsBvh) { expectClose(blender(exported("motion.bvh", writeBvh))); }

TEST_F(MotionReaders, BlenderImportsGlb) { expectClose(blender(exported("motion.glb", writeGlb))); }

TEST_F(MotionReaders, BlenderImportsEmbeddedGltf) { expectClose(blender(exported("motion.gltf", writeGltf))); }

TEST_F(MotionReaders, ThreeLoadsBvh) { expectClose(three(exported("motion.bvh", writeBvh))); }

TEST_F(MotionReaders, ThreeLoadsGlb) { expectClose(three(exported("motion.glb", writeGlb))); }

TEST_F(MotionReaders, ThreeLoadsEmbeddedGltf) { expectClose(three(exported("motion.gltf", writeGltf))); }

// 1.01 s: 31 samples at 30 per second, the clip ending 0.01 s after the last.
TEST_F(MotionReaders, BlenderImportsGlbCutByADuration) {
    expectClose(blender(exported("cut.glb", writeGlb, 1.01)));
}

TEST_F(MotionReaders, ThreeLoadsGlbAndBvhCutByADuration) {
    expectClose(three(exported("cut.glb", writeGlb, 1.01)));
    expectClose(three(exported("cut.bvh", writeBvh, 1.01)));
}

// The numbers of a German desktop's export (its locale writes 1,5) are the
// files' own: every reader takes them.
TEST_F(MotionReaders, EveryReaderTakesAnExportMadeUnderAGermanLocale) {
    ASSERT_TRUE(haveGermanLocale()) << "no German locale, and localedef could not make one";
    const std::string bvh = exportedInGerman("german.bvh");
    expectClose(blender(bvh));
    expectClose(three(bvh));
    const std::string gltf = exportedInGerman("german.gltf");
    expectClose(blender(gltf));
    expectClose(three(gltf));
    const CommandRun validated = node("validate.mjs", "'" + gltf + "'");
    EXPECT_NE(validated.output.find("errors 0 warnings 0"), std::string::npos) << validated.output;
}

// The jumping jack that jumps and the one facing it, a frame later: each
// figure's BVH file, and the one glTF scene of both, whose second figure's
// name needs escaping and is not ASCII.
TEST_F(MotionReaders, EveryReaderPlacesEveryFigureOfAScene) {
    const std::string second = "J\u00fcrgen \"2\"";
    AnimationSampler sampler = scene_fixtures::plannedScene(scene_fixtures::jumpingScene(second), 30);
    Outcome status;
    ASSERT_EQ(writeBvh(sampler, requestFor(dir.file("jump.bvh")), ExportProgress{}, &status), 0) << describe(status);
    for (std::int32_t figure = 0; figure < 2; ++figure) {
        expect(sampler, [&](std::int64_t k) { return scene_fixtures::placedJoints(sampler, k, figure); });
        const std::string file = dir.file("jump-" + std::to_string(figure + 1) + ".bvh");
        expectClose(blender(file));
        expectClose(three(file));
    }
    expect(sampler, [&](std::int64_t k) {
        std::map<std::string, Point> joints;
        for (std::int32_t figure = 0; figure < 2; ++figure) {
            const std::string name = sampler.scene().name(figure);
            joints.merge(scene_fixtures::placedJoints(sampler, k, figure, name, name + " "));
        }
        return joints;
    });
    for (const auto& [name, write] : {std::pair<const char*, Writer>{"jump.glb", writeGlb}, {"jump.gltf", writeGltf}}) {
        const std::string file = dir.file(name);
        ASSERT_EQ(write(sampler, requestFor(file), ExportProgress{}, &status), 0) << describe(status);
        expectClose(blender(file));
        expectClose(three(file));
        const CommandRun validated = node("validate.mjs", "'" + file + "'");
        EXPECT_NE(validated.output.find("errors 0 warnings 0"), std::string::npos) << validated.output;
    }
}

TEST_F(MotionReaders, ValidatorFindsNoErrorAndNoWarning) {
    for (const auto& [name, write] : {std::pair<const char*, Writer>{"motion.glb", writeGlb}, {"motion.gltf", writeGltf}}) {
        const CommandRun result = node("validate.mjs", "'" + exported(name, write) + "'");
        EXPECT_NE(result.output.find("errors 0 warnings 0"), std::string::npos) << result.output;
        EXPECT_EQ(result.exitCode, 0) << result.output;
    }
}

}  // namespace
