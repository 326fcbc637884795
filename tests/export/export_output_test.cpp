// SPDX-License-Identifier: GPL-3.0-or-later
// Where an export's files go: names as long as the file system takes, links
// followed as a save follows them, the animation itself never replaced, and
// what killed exports left removed by the next one.
#include "export/export_file.h"

#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/frame_builders.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {

// Every entry below `directory` (links not followed) with its bytes; a
// link's are "-> TARGET", a folder's "/".
std::map<std::string, std::string> contents(const std::string& directory) {
    // A sorted map makes two listings comparable whatever order the file system returns the
    // entries in.
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        // Names are relative to the folder, so the expected maps need not know where the temporary
        // folder lies.
        const std::string name = entry.path().lexically_relative(directory).string();
        // Must be asked first: is_directory() follows links, so a link to a folder would be listed
        // as a folder, and a link to a file by the file's bytes.
        if (entry.is_symlink()) {
            found[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            found[name] = "/";
        } else {
            found[name] = readFile(entry.path().string());
        }
    }
    return found;
}

// rfind with position 0 tries a match at the very start and nowhere else.
bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

const std::string kPngSignature = "\x89PNG";

struct OutputCase {
    const char* name;
    std::string output;                            // in the test's folder
    // May be empty, for a folder that needs nothing but the input file; the test checks before
    // calling it.
    std::function<void(const TempDir&)> prepare;   // what the folder holds before
    const char* input;                             // the exported animation's file there; "" for none
    int code;                                      // kOk, or why the export is refused
    const char* refused;                           // the file a refusal names
    // The folder afterwards, for an export made; a refused one leaves it as it was.
    std::map<std::string, std::string> (*expected)(const std::map<std::string, std::string>& before);
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

class ExportOutputs : public ::testing::TestWithParam<OutputCase> {};

// Lists the folder before and after one export. A successful export has to leave exactly the
// expected names, each starting with the given bytes; a refused one has to leave the listing as it
// was.
TEST_P(ExportOutputs, GoWhereASaveWouldGo) {
    const OutputCase& c = GetParam();
    const TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    // Two frames of 300 ms: 3 samples at 5 a second.
    const FrameSequence animation = standingSequence({300, 300});
    // Saved before prepare runs, because a hard link can only be made to a file that exists.
    if (*c.input != '\0') saveAnimation(animation, dir.file(c.input));
    if (c.prepare) c.prepare(dir);
    // Taken after the input and the prepared files are in place, so it is what the export itself
    // finds.
    const std::map<std::string, std::string> before = contents(dir.path);

    ExportRequest request;
    request.output = dir.file(c.output);
    request.sampling.rate = 5;
    request.view.width = 40;
    request.view.height = 30;
    // Without an input file the request keeps its default, and there is no animation file for the
    // output to clash with.
    if (*c.input != '\0') request.input = ExportInput::of(dir.file(c.input));
    Outcome status;
    const int result = exportAnimation(animation, request, ExportProgress{}, &status);

    EXPECT_EQ(status.code, c.code) << describe(status);
    if (c.code == kOk) {
        EXPECT_EQ(result, 0);
        const std::map<std::string, std::string> after = contents(dir.path);
        const std::map<std::string, std::string> expected = c.expected(before);
        // With equal sizes and each expected name found below, there is no room for an extra entry
        // such as a temporary file left behind.
        ASSERT_EQ(after.size(), expected.size());
        for (const auto& [name, start] : expected) {
            ASSERT_TRUE(after.count(name)) << name;
            // Only the beginning is compared, such as "GIF89a", as the rest depends on the
            // drawing. The message is cut to 40 bytes because a picture's contents are long.
            EXPECT_TRUE(startsWith(after.at(name), start)) << name << " holds " << after.at(name).substr(0, 40);
        }
    } else {
        EXPECT_EQ(result, -1);
        // The refusal names the file that clashes, which need not be the requested output: for
        // "walk.png" it is the picture "walk-0002.png".
        EXPECT_EQ(describe(status), dir.file(c.refused) + ": is the animation file being exported");
        // Compares whole contents, so the animation file must keep every byte and no picture may
        // be left from before the clash was found.
        EXPECT_EQ(contents(dir.path), before);
    }
}

// The length includes the extension: 250 with ".png" gives 246 letters and then the extension. It
// must not be less than the extension's own length, since the subtraction is unsigned and would
// wrap.
std::string named(char letter, std::size_t length, const std::string& extension) {
    return std::string(length - extension.size(), letter) + extension;
}

void makeFolder(const TempDir& dir, const char* name) { std::filesystem::create_directory(dir.file(name)); }
// The target is stored as given, so a relative one is looked up from the folder the link is in. It
// need not exist.
void link(const TempDir& dir, const char* target, const char* name) {
    std::filesystem::create_symlink(target, dir.file(name));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ExportOutputs,
    ::testing::Values(
        // 255 bytes, the longest name: a temporary name of the output's and more is not.
        OutputCase{"TheLongestNameAsBvh", named('b', 255, ".bvh"), nullptr, "", kOk, "",
                   [](const std::map<std::string, std::string>&) {
                       return std::map<std::string, std::string>{{named('b', 255, ".bvh"), "HIERARCHY"}};
                   }},
        OutputCase{"TheLongestNameAsGif", named('g', 255, ".gif"), nullptr, "", kOk, "",
                   [](const std::map<std::string, std::string>&) {
                       return std::map<std::string, std::string>{{named('g', 255, ".gif"), "GIF89a"}};
                   }},
        // The pictures' names are the longest; the output's is 5 bytes shorter.
        OutputCase{"TheLongestPictureNames", named('p', 250, ".png"), nullptr, "", kOk, "",
                   [](const std::map<std::string, std::string>&) {
                       std::map<std::string, std::string> pictures;
                       for (const char* number : {"-0000.png", "-0001.png", "-0002.png"}) {
                           // 246 letters are what is left of the 250-byte output without ".png";
                           // the nine bytes of "-0000.png" bring each picture to 255.
                           pictures[std::string(246, 'p') + number] = kPngSignature;
                       }
                       return pictures;
                   }},
        OutputCase{"ALinkToAFileIsFollowed", "walk.gif",
                   [](const TempDir& dir) {
                       makeFolder(dir, "real");
                       // Old contents that do not start like a GIF, so the test fails if the
                       // export leaves the linked file alone.
                       writeFile(dir.file("real/walk.gif"), "an earlier export");
                       link(dir, "real/walk.gif", "walk.gif");
                   },
                   "", kOk, "",
                   [](const std::map<std::string, std::string>&) {
                       // The link must still be a link: an export that replaced it would leave a
                       // plain file at "walk.gif" and the old bytes in "real".
                       return std::map<std::string, std::string>{
                           {"real", "/"}, {"real/walk.gif", "GIF89a"}, {"walk.gif", "-> real/walk.gif"}};
                   }},
        OutputCase{"ADanglingLinkMakesTheFileItNames", "walk.bvh",
                   [](const TempDir& dir) {
                       makeFolder(dir, "real");
                       // The folder exists but the file does not, so following the link means
                       // creating the file in "real".
                       link(dir, "real/walk.bvh", "walk.bvh");
                   },
                   "", kOk, "",
                   [](const std::map<std::string, std::string>&) {
                       return std::map<std::string, std::string>{
                           {"real", "/"}, {"real/walk.bvh", "HIERARCHY"}, {"walk.bvh", "-> real/walk.bvh"}};
                   }},
        OutputCase{"APictureThatIsALinkIsFollowed", "walk.png",
                   [](const TempDir& dir) {
                       makeFolder(dir, "real");
                       writeFile(dir.file("real/walk-0001.png"), "an earlier picture");
                       // Just the middle one of three pictures is a link, so links have to be
                       // followed for each picture's name and not only for the requested output.
                       link(dir, "real/walk-0001.png", "walk-0001.png");
                   },
                   "", kOk, "",
                   [](const std::map<std::string, std::string>&) {
                       return std::map<std::string, std::string>{{"real", "/"},
                                                                 {"real/walk-0001.png", kPngSignature},
                                                                 {"walk-0000.png", kPngSignature},
                                                                 {"walk-0001.png", "-> real/walk-0001.png"},
                                                                 {"walk-0002.png", kPngSignature}};
                   }},
        // An animation file may have any name, a format's extension too.
        OutputCase{"TheInputItselfIsRefused", "walk.bvh", nullptr, "walk.bvh", kExportOutputIsInput, "walk.bvh",
                   nullptr},
        OutputCase{"TheInputThroughALinkIsRefused", "walk.gif",
                   [](const TempDir& dir) { link(dir, "walk.sff", "walk.gif"); }, "walk.sff", kExportOutputIsInput,
                   "walk.gif", nullptr},
        OutputCase{"TheInputUnderAnotherNameIsRefused", "walk.gltf",
                   [](const TempDir& dir) {
                       // Both names belong to one file and neither is a link to the other, so
                       // comparing paths, even resolved ones, would not find the clash.
                       std::filesystem::create_hard_link(dir.file("walk.sff"), dir.file("walk.gltf"));
                   },
                   "walk.sff", kExportOutputIsInput, "walk.gltf", nullptr},
        OutputCase{"APictureThatIsTheInputIsRefused", "walk.png", nullptr, "walk-0002.png", kExportOutputIsInput,
                   "walk-0002.png", nullptr}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

// A process that has ended, its id not yet given to another.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // program.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The wait above matters: until its parent has collected it, an ended process still holds its
    // id and would look alive.
    return child;
}

// What a killed export leaves (an unnamed file needs no cleaning: a named
// one, and the folder of pictures) goes with the next export into that
// folder; a running process's stays, whatever it is.
TEST(ExportOutputs, RemoveWhatKilledProcessesLeftBesideThem) {
    // This child stands for another export still at work. It only sleeps until the test kills it,
    // and its id marks the files that must stay.
    const pid_t live = ::fork();
    ASSERT_GE(live, 0);
    // The child must never leave this block, or it would run the rest of the tests a second time.
    if (live == 0) {
        ::pause();
        ::_exit(0);
    }
    const pid_t ended = endedProcess();
    const FrameSequence animation = standingSequence({300, 300});
    // A GIF, a set of pictures and a GLB, each in a fresh folder, so each kind of export has to do
    // the cleaning by itself.
    for (const char* output : {"walk.gif", "walk.png", "walk.glb"}) {
        SCOPED_TRACE(output);
        const TempDir dir;
        // The process id within the name is what ties a leftover to its maker; the two stems
        // differ in nothing else.
        const std::string endedStem = ".zorvalit-" + std::to_string(ended) + "-";
        const std::string liveStem = ".zorvalit-" + std::to_string(live) + "-";
        ASSERT_TRUE(writeFile(dir.file(endedStem + "Abcdefgh"), "a GIF cut short"));
        std::filesystem::create_directory(dir.file(endedStem + "pictures"));
        std::filesystem::create_directory(dir.file(liveStem + "pictures"));
        // Both folders get pictures, so the ended one's has to be removed with its contents, and
        // the live one's must keep them.
        for (const std::string& folder : {endedStem, liveStem}) {
            for (const char* picture : {"/walk-0000.png", "/walk-0001.png"}) {
                ASSERT_TRUE(writeFile(dir.file(folder + "pictures" + picture), kPngSignature));
            }
        }
        ASSERT_TRUE(writeFile(dir.file(liveStem + "Abcdefgh"), "a save under way"));
        // Has the same beginning but no process id, so a clean-up that went by the prefix alone
        // would wrongly take it.
        ASSERT_TRUE(writeFile(dir.file(".zorvalit-notes"), "not a temporary name"));

        ExportRequest request;
        request.output = dir.file(output);
        request.sampling.rate = 5;
        request.view.width = 40;
        request.view.height = 30;
        Outcome status;
        ASSERT_EQ(exportAnimation(animation, request, ExportProgress{}, &status), 0) << describe(status);

        std::map<std::string, std::string> left = contents(dir.path);
        for (const char* made : {"walk.gif", "walk.glb", "walk-0000.png", "walk-0001.png", "walk-0002.png"}) {
            // Erasing a name that is not in the map does nothing, so one list serves all three
            // outputs.
            left.erase(made);
        }
        // An exact comparison: the live process's file and folder and the notes remain with their
        // bytes, and nothing with the ended process's id is left.
        EXPECT_EQ(left, (std::map<std::string, std::string>{{liveStem + "Abcdefgh", "a save under way"},
                                                            {liveStem + "pictures", "/"},
                                                            {liveStem + "pictures/walk-0000.png", kPngSignature},
                                                            {liveStem + "pictures/walk-0001.png", kPngSignature},
                                                            {".zorvalit-notes", "not a temporary name"}}));
    }
    ::kill(live, SIGKILL);
    ::waitpid(live, nullptr, 0);
}

}  // namespace
