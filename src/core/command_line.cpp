// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line.h"

#include "core/export_command.h"
#include "panel/translate.h"
#include "reasons/formatted.h"

#include <getopt.h>
#include <glib/gi18n.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The long options without a short form; values beyond any character keep
// them apart.
enum LongOnly : int {
    kVersionOption = 256,
    kExportOption,
    kFpsOption,
    kSizeOption,
    kYawOption,
    kPitchOption,
    kEnvironmentOption,
    kLoopsOption,
    kDurationOption,
    kFigureOption,
    kFitOption,
    kTransparentOption,
};

// With a null third field getopt_long returns the fourth, so each long option comes back as the
// value that parseCommandLine and longName compare. The row of zeros ends the table for both of
// them.
const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {"export", required_argument, nullptr, kExportOption},
    {"fps", required_argument, nullptr, kFpsOption},
    {"size", required_argument, nullptr, kSizeOption},
    {"yaw", required_argument, nullptr, kYawOption},
    {"pitch", required_argument, nullptr, kPitchOption},
    {"environment", no_argument, nullptr, kEnvironmentOption},
    {"loops", required_argument, nullptr, kLoopsOption},
    {"duration", required_argument, nullptr, kDurationOption},
    {"figure", required_argument, nullptr, kFigureOption},
    {"fit", no_argument, nullptr, kFitOption},
    {"transparent", no_argument, nullptr, kTransparentOption},
    {nullptr, 0, nullptr, 0},
};

// Turns a getopt_long value back into the spelling a message needs, so messages show the full name
// even when the user typed a shortened one. Must not be called with 0: the closing row matches it
// and its name is null.
const char* longName(int value) {
    for (const option& known : kLongOptions) {
        if (known.val == value) return known.name;
    }
    return "";
}

// The help, in the blocks a translation takes one at a time.
std::string helpText() {
    std::string text = translate("Usage: zorvalit [OPTION...] [FILE]\n"
                                 "  or:  zorvalit --export OUTPUT [EXPORT OPTION...] INPUT\n");
    text += translate("Edit a stick-figure animation: FILE, or else generic.sff from the working\n"
                      "directory. With --export, write one loop of the animation INPUT to OUTPUT\n"
                      "instead, with no window and no display needed.\n");
    // The empty lines between the sections stay outside the translated blocks, so a translation
    // does not have to carry them.
    text += "\n";
    text += translate("  -h, --help       display this help and exit\n");
    text += translate("      --version    output version information and exit\n");
    text += "\n";
    text += translate("Export options:\n");
    text += translate("      --export=OUTPUT       the file to write; its extension gives the format:\n"
                      "                              .gif   an animated GIF\n"
                      "                              .png   pictures OUTPUT-0000.png, OUTPUT-0001.png, ...\n"
                      "                              .bvh   BVH motion capture, the rig's joints\n"
                      "                              .glb   glTF 2.0 scene, the animated figure\n"
                      "                              .gltf  the same as one JSON text file\n"
                      "                              .mp4   an H.264 video\n"
                      "                              .webm  a VP9 video\n");
    text += translate("                              .html  a web page that plays it in 3D\n");
    text += translate("      --fps=N               samples per second, 1 to 120 (a GIF at most 50);\n"
                      "                              default 30\n");
    text += translate("      --size=WxH            picture size in pixels; default 800x600, the\n"
                      "                              preview's; the vertical field of view is kept\n"
                      "                              (even for a video)\n");
    text += translate("      --yaw=DEG             camera turn about the vertical axis; default 0\n");
    text += translate("      --pitch=DEG           camera turn about the horizontal axis; default 0\n");
    text += translate("      --environment         draw the box around each pose\n");
    text += translate("      --loops=N             a GIF plays N times; default forever\n"
                      "                              a video holds the loop N times; default once\n");
    text += translate("      --duration=SECONDS    export only the first SECONDS of the loop; needed\n"
                      "                              for a loop longer than 20 minutes\n");
    text += translate("      --figure=NAME|N       of a scene, only the figure of that name or number\n"
                      "                              (from 1); a .bvh of several figures is otherwise\n"
                      "                              one file per figure, OUTPUT-1.bvh, OUTPUT-2.bvh, ...\n");
    text += translate("      --fit                 aim the camera, turned as --yaw and --pitch say,\n"
                      "                              so that it holds the whole motion of every figure\n");
    text += translate("      --transparent         a PNG or GIF with a transparent background\n");
    text += translate("A progress bar shows on standard error when it is a terminal. Nothing is\n"
                      "written when the export fails.\n");
    text += "\n";
    text += translate("A FILE that begins with '-' follows '--'. The GTK options every GTK program\n"
                      "takes work too: --display=DISPLAY, --sync, --name=NAME, --class=CLASS,\n"
                      "--gtk-module=MODULES, --g-fatal-warnings and the others.\n");
    return text;
}

std::string versionText() {
    return std::string("zorvalit " ZORVALIT_VERSION "\n"
                       "Copyright (C) 2026 The Zorvalit developers\n") +
           translate("License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                     "This is free software: you are free to change and redistribute it.\n"
                     "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Expects a finished, already translated sentence. The line is a new one, so nothing read before
// the error survives in it, and badValue stays false unless the caller sets it.
CommandLine usageError(std::string problem) {
    CommandLine line;
    line.action = CommandLine::kUsageError;
    line.problem = std::move(problem);
    return line;
}

// Starts from a fresh line too: the options read before --help or --version are dropped.
CommandLine answered(CommandLine::Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

// `wanted` arrives untranslated, marked with N_ where it is written, and is translated here. An
// empty text is passed on as it is, because gettext keeps the catalogue's header under the empty
// msgid. "--fps=abc" ends as: invalid value 'abc' for --fps: a whole number of frames per second.
CommandLine badValue(int optionValue, const char* value, const char* wanted) {
    CommandLine line =
        // TRANSLATORS: the value as given, the option's name, then what it takes, such as "an angle in degrees".
        usageError(formatted(translate("invalid value '%s' for --%s: %s"), value, longName(optionValue),
                             *wanted != '\0' ? translate(wanted) : wanted));
    line.badValue = true;
    return line;
}

// Takes a decimal number only when strtoll uses the whole text and the result lies from low to
// high; otherwise `value` keeps what it had. "30" passes, "30fps" stops at the f, and an empty
// text leaves `end` at its start. Both bounds must fit 32 bits, or the cast would change the
// number.
bool wholeNumber(const char* text, long long low, long long high, std::int32_t& value) {
    // strtoll tells an overflow from a true extreme value only through errno, which it does not
    // clear itself.
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || number < low || number > high) return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

// Beyond this many degrees either way a float cannot turn the camera by
// less than a tenth of a degree, and far beyond it the turn is infinite.
constexpr double kLargestAngle = 1e6;
// The bounds in this text repeat kLargestAngle and have to change with it.
const char* const kAngleWanted = N_("an angle in degrees from -1000000 to 1000000");

// A decimal number written the C way ("-12.5", "+1.5", "15e-1") in every
// locale: GTK has set the user's, in which strtod may want "12,5".
bool realNumber(const char* text, double& value) {
    // from_chars reads a leading minus but refuses a plus, so the plus is skipped here. The look
    // at the next character keeps "+-5" from being read as -5.
    if (*text == '+' && text[1] != '-') ++text;
    const char* end = text + std::strlen(text);
    const std::from_chars_result read = std::from_chars(text, end, value);
    // Text left over refuses the number, so "12,5" fails at its comma. from_chars also reads "inf"
    // and "nan", which isfinite turns away.
    return read.ec == std::errc() && read.ptr == end && std::isfinite(value);
}

// "WxH", both whole numbers from 1 on.
bool pictureSize(const char* text, ExportView& view) {
    // Splits at the first cross: "800x600" gives "800" and "600". A second one stays in the
    // height's text, so "1x2x3" fails when wholeNumber meets "2x3".
    const char* cross = std::strpbrk(text, "xX");
    if (cross == nullptr) return false;
    // wholeNumber wants the text to end after the digits, so the width needs a copy that stops
    // before the cross; the height ends with the argument anyway.
    const std::string width(text, cross);
    return wholeNumber(width.c_str(), 1, INT32_MAX, view.width) && wholeNumber(cross + 1, 1, INT32_MAX, view.height);
}

// Reads the value of one export option into `request`; null when it is
// taken, else the refusal.
const char* readExportOption(int found, const char* value, ExportRequest& request) {
    // `value` is null for the options without an argument, so their cases must not read it. A
    // refusal is returned untranslated, for badValue to translate. An option given twice keeps its
    // last value.
    switch (found) {
    case kExportOption:
        request.output = value;
        return nullptr;
    case kFpsOption:
        // Only the form is tested here: a rate outside the range the help gives, such as 500,
        // still goes into the request.
        return wholeNumber(value, INT32_MIN, INT32_MAX, request.sampling.rate)
                   ? nullptr
                   : N_("a whole number of frames per second");
    case kSizeOption:
        return pictureSize(value, request.view) ? nullptr : N_("a width and height in pixels such as 800x600");
    case kYawOption: {
        double degrees = 0.0;
        // The limit is tested on the double, before it is narrowed to a float; exactly 1000000
        // still passes.
        if (!realNumber(value, degrees) || std::fabs(degrees) > kLargestAngle) return kAngleWanted;
        request.view.yaw = static_cast<float>(degrees);
        return nullptr;
    }
    case kPitchOption: {
        double degrees = 0.0;
        if (!realNumber(value, degrees) || std::fabs(degrees) > kLargestAngle) return kAngleWanted;
        request.view.pitch = static_cast<float>(degrees);
        return nullptr;
    }
    case kEnvironmentOption:
        request.view.environment = true;
        return nullptr;
    case kFigureOption:
        request.figure = value;
        // A name and a number are not told apart here; the text is kept as it was given.
        return *value != '\0' ? nullptr : N_("a figure's name, or its number from 1");
    case kFitOption:
        request.view.fit = true;
        return nullptr;
    case kTransparentOption:
        request.view.transparent = true;
        return nullptr;
    case kLoopsOption:
        // Playing a GIF forever is asked for by leaving the option out, so 0 is refused.
        return wholeNumber(value, 1, 65536, request.plays) ? nullptr : N_("a number of plays from 1 to 65536");
    case kDurationOption:
        // A number may already be stored when it is refused, as with "-1", but badValue returns a
        // new line and this request is dropped.
        return realNumber(value, request.sampling.durationLimit) && request.sampling.durationLimit > 0.0
                   ? nullptr
                   : N_("a number of seconds above 0");
    default:
        // Every value in kLongOptions has a case above or is answered before this call. One added
        // to the table alone would end here and be refused, since an empty text is not null.
        return "";
    }
}

// getopt_long's '?' in the words its own messages use. `argument` is the
// argument it stopped at; optopt names the option whose value was refused,
// the unknown short option, or 0 for an unknown long one.
CommandLine refusedOption(const char* argument, int refused) {
    // These take no argument, so they are refused only when one is attached, as in "--fit=yes".
    // 'h' stands here for "--help=yes", because a plain -h is a known option.
    if (refused == kEnvironmentOption || refused == kFitOption || refused == kTransparentOption || refused == 'h' ||
        refused == kVersionOption) {
        return usageError(formatted(translate("option '--%s' doesn't allow an argument"), longName(refused)));
    }
    // A shortened name that fits several options comes here as well: "--f" could be --fps,
    // --figure or --fit, and getopt_long reports it with optopt 0.
    if (refused == 0) return usageError(formatted(translate("unrecognized option '%s'"), argument));
    return usageError(formatted(translate("invalid option -- '%c'"), char(refused)));
}

// fputs may only fill the stream's buffer, so a full disk can show first in the flush; both have
// to succeed. errno is cleared beforehand so that the message cannot give the reason of some
// earlier failure.
int writeOut(const std::string& text, std::FILE* out, std::FILE* err) {
    errno = 0;
    const bool written = std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0;
    if (written) return 0;
    // A stream can fail without setting errno; EIO then stands in, so that the message does not
    // end in "Success".
    std::fprintf(err, translate("zorvalit: write error: %s\n"), std::strerror(errno != 0 ? errno : EIO));
    return 1;
}

}  // namespace

CommandLine parseCommandLine(int argc, char* const argv[]) {
    if (argc < 1) return CommandLine{};
    // getopt_long reorders the array it is given, so it works on a copy.
    std::vector<char*> args(argv, argv + argc);
    // getopt_long expects the null pointer that ends an argv, and the argc entries copied above do
    // not include it.
    args.push_back(nullptr);
    optind = 0;   // a whole new scan, also when parsed before
    opterr = 0;   // its messages would carry argv[0], the full path
    CommandLine line;
    int exportOnly = 0;   // the first export option given, for a line without --export
    for (;;) {
        // The leading ':' tells a missing value (':') from an unknown option ('?').
        const int found = getopt_long(argc, args.data(), ":h", kLongOptions, nullptr);
        if (found == -1) break;
        // Returning from inside the loop is what lets the first one decide: "--help --nope" prints
        // the help, "--nope --help" is an error.
        if (found == 'h') return answered(CommandLine::kHelp);
        if (found == kVersionOption) return answered(CommandLine::kVersion);
        if (found == ':') {
            // No short option takes an argument, so optopt is a value from kLongOptions here and
            // longName finds it.
            return usageError(formatted(translate("option '--%s' requires an argument"), longName(optopt)));
        }
        // After an unknown long option optind has moved past it, hence the - 1. In a bunch such as
        // "-xy" it may not have moved yet, but then the message uses only optopt.
        if (found == '?') return refusedOption(args[optind - 1], optopt);
        const char* refusal = readExportOption(found, optarg, line.exportRequest);
        if (refusal != nullptr) return badValue(found, optarg, refusal);
        if (found == kExportOption) {
            line.action = CommandLine::kExport;
        } else if (exportOnly == 0) {
            exportOnly = found;
        }
    }
    // getopt_long has moved the operands behind the options, so the first one is at optind. The
    // copy holds argv's own pointers, so the text stays valid after `args` is gone.
    if (optind < argc) line.file = args[optind];
    if (optind + 1 < argc) return usageError(formatted(translate("extra operand '%s'"), args[optind + 1]));
    // This waits for the end of the loop because --export may come after the options that need it,
    // as in "--fps=10 --export a.gif b.sff".
    if (line.action != CommandLine::kExport && exportOnly != 0) {
        return usageError(formatted(translate("option '--%s' needs --export"), longName(exportOnly)));
    }
    if (line.action == CommandLine::kExport && line.file == nullptr) {
        return usageError(translate("--export needs the animation to export (INPUT)"));
    }
    return line;
}

int answerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err) {
    switch (line.action) {
    case CommandLine::kHelp:
        return writeOut(helpText(), out, err);
    case CommandLine::kVersion:
        return writeOut(versionText(), out, err);
    case CommandLine::kUsageError:
        // A refused value already says what the option takes, so the pointer to --help is left
        // out.
        if (line.badValue) {
            std::fprintf(err, "zorvalit: %s\n", line.problem.c_str());
        } else {
            std::fprintf(err, "zorvalit: %s\n%s", line.problem.c_str(),
                         translate("Try 'zorvalit --help' for more information.\n"));
        }
        return 2;
    case CommandLine::kExport:
        // parseCommandLine gives kExport only together with an INPUT, so `file` is not null here.
        return runExport(line.file, line.exportRequest, err);
    case CommandLine::kEdit:
        // Nothing is printed for editing, and the 0 looks the same as that of a printed help; a
        // caller has to test `action` to tell them apart.
        break;
    }
    return 0;
}
