// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/page_writer.h"

#include "export/base64.h"
#include "export/fit_camera.h"
#include "export/number_text.h"
#include "export/output_file.h"
#include "export/page_player.h"
#include "pose/rig.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The preview's drawing: its line width in pixels and its projection.
constexpr int kLineWidth = 4;
// Whole numbers, so that std::to_string spells them in the page's JSON without a decimal point.
constexpr int kFieldOfView = 90;
constexpr int kNearPlane = 1;
constexpr int kFarPlane = 10000;

// Appends the float's bits lowest byte first by shifting, so the result is the same on a machine
// of either byte order: 1.0f, bits 0x3f800000, becomes 00 00 80 3f.
void putFloat(std::vector<unsigned char>& bytes, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>((bits >> (8 * i)) & 0xff));
}

// The page's title: the output's name without its folder and extension,
// with the characters HTML gives a meaning escaped.
std::string titleOf(const std::string& output) {
    const std::size_t slash = output.find_last_of('/');
    std::string name = output.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // Only the last extension goes, so "walk.v2.html" gives "walk.v2"; a name whose only dot comes
    // first, such as ".html", stays whole.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    std::string title;
    // One pass over the name, so the ampersand of an entity just added is not escaped again:
    // "a<b&c" becomes "a&lt;b&amp;c".
    for (const char c : name) {
        switch (c) {
        case '&': title += "&amp;"; break;
        case '<': title += "&lt;"; break;
        case '>': title += "&gt;"; break;
        case '"': title += "&quot;"; break;
        default: title += c;
        }
    }
    return title;
}

std::string number(double value) { return generalNumber(value, 17); }
// Nine significant digits give a float back exactly, seventeen a double.
std::string floatNumber(float value) { return generalNumber(value, 9); }

// Two digits per channel, high half first, so small values keep their leading zero: (255, 128, 10)
// gives "#ff800a".
std::string hexColour(const Colour& colour) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex = "#";
    for (const std::uint8_t channel : {colour.r, colour.g, colour.b}) {
        hex += kDigits[channel >> 4];
        hex += kDigits[channel & 15];
    }
    return hex;
}

// Everything of the page before the first figure's positions.
std::string pageHead(const AnimationSampler& sampler, const ExportRequest& request, const CameraAim& aim) {
    const ExportView& view = request.view;
    // The text stops inside the open "figures" array, which writePage fills and closes, so a
    // change to how it ends must be matched there. The distance is the aim's, not the view's,
    // while yaw and pitch come from the view.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta name=\"generator\" content=\"Zorvalit\">\n"
           "<title>" + titleOf(request.output) + "</title>\n"
           "<style>html,body{margin:0;background:#fff;overflow:hidden}"
           "canvas{display:block;margin:0 auto;touch-action:none}</style>\n"
           "</head>\n<body>\n"
           "<canvas id=\"zorvalit-figure\" width=\"" + std::to_string(view.width) + "\" height=\"" +
           std::to_string(view.height) + "\"></canvas>\n"
           "<script type=\"application/json\" id=\"zorvalit-animation\">"
           "{\"format\":\"zorvalit-page\",\"version\":1,"
           "\"rate\":" + std::to_string(sampler.rate()) +
           ",\"samples\":" + std::to_string(sampler.count()) +
           ",\"milliseconds\":" + number(sampler.exportMilliseconds()) +
           ",\"size\":[" + std::to_string(view.width) + "," + std::to_string(view.height) + "]" +
           ",\"camera\":{\"yaw\":" + floatNumber(view.yaw) + ",\"pitch\":" + floatNumber(view.pitch) +
           ",\"distance\":" + floatNumber(aim.distance) +
           ",\"fieldOfView\":" + std::to_string(kFieldOfView) +
           ",\"near\":" + std::to_string(kNearPlane) + ",\"far\":" + std::to_string(kFarPlane) + "}" +
           ",\"lineWidth\":" + std::to_string(kLineWidth) + ",\"headRadius\":" + generalNumber(kHeadRadius, 15) +
           ",\"figures\":[";
}

// One figure's fields up to its positions.
std::string figureHead(const Colour& colour) {
    // One entry per limb from 0, ORIGIN included, in the same order as the joints in the
    // positions, so that an index means the same limb in both.
    std::string parents;
    for (int limb = 0; limb < kLimbCount; ++limb) {
        parents += (limb == 0 ? "" : ",") + std::to_string(kLimbParents[limb]);
    }
    // Ends inside the open "positions" string. Base64 follows it directly, as its alphabet holds
    // no quote or backslash that JSON would need escaped.
    return "{\"colour\":\"" + hexColour(colour) + "\",\"parents\":[" + parents + "],\"head\":[" +
           std::to_string(TORSO) + "," + std::to_string(NECK) + "],\"positions\":\"";
}

}  // namespace

// Takes all samples into memory before the output is created, so a stop while sampling leaves the
// target untouched. The file is then written in page order: head, figures, player script, closing
// tags.
int writePage(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
              Outcome* status) {
    const std::int64_t count = sampler.count();
    const std::int32_t figures = sampler.figureCount();
    const CameraAim aim = aimFor(sampler, request.view);
    // One byte array per figure, because sampling visits all figures at each sample while the page
    // holds each figure's whole motion in one piece.
    std::vector<std::vector<unsigned char>> positions(static_cast<std::size_t>(figures));
    for (std::vector<unsigned char>& bytes : positions) {
        // Each joint takes 12 bytes, three floats of 4, so a sample takes 12 times kLimbCount for
        // each figure.
        bytes.reserve(std::size_t(count) * kLimbCount * 3 * sizeof(float));
    }
    Vec3 placed[kLimbCount];
    for (std::int64_t k = 0; k < count; ++k) {
        // The joints drawFigure draws from, ORIGIN's included, where the
        // scene puts them; one at infinity travels as such, and the player
        // leaves its limbs out as the preview does.
        for (std::int32_t f = 0; f < figures; ++f) {
            sampler.placedJointsAt(k, f, placed);
            std::vector<unsigned char>& bytes = positions[std::size_t(f)];
            // The joint is a copy, so moving it leaves the array that placedJointsAt filled
            // unchanged.
            for (Vec3 joint : placed) {
                // The player turns the camera about the origin: a fitted
                // camera's target is moved there, as the pictures move it.
                if (request.view.fit) {
                    // With a target of (0, 1, 0), a joint at (0, 1.5, 0) is written as (0, 0.5,
                    // 0).
                    joint = {joint.x - aim.target.x, joint.y - aim.target.y, joint.z - aim.target.z};
                }
                putFloat(bytes, joint.x);
                putFloat(bytes, joint.y);
                putFloat(bytes, joint.z);
            }
        }
        if (progress.advance(k + 1, count, status) != 0) return -1;
    }

    OutputFile out;
    if (out.create(request.output, status, request.input) != 0) return -1;
    const std::string head = pageHead(sampler, request, aim);
    out.write(head.data(), head.size());
    for (std::int32_t f = 0; f < figures; ++f) {
        // From the second figure on, the text first closes the previous figure's string and object
        // and adds the comma between them; the last figure is closed after the loop.
        const std::string figure = (f == 0 ? "" : "\"},") + figureHead(sampler.scene().colour(f));
        out.write(figure.data(), figure.size());
        writeBase64(out, positions[std::size_t(f)]);
    }
    // Closes, in turn, the last figure's string and object, the array of figures and the outer
    // object, then ends the data element and opens the player's.
    const std::string middle = "\"}]}</script>\n<script>\n";
    out.write(middle.data(), middle.size());
    // The script stands after the canvas and the data element, so both are already in the document
    // when the browser runs it.
    out.write(kPagePlayer, kPagePlayerSize);
    const std::string tail = "</script>\n</body>\n</html>\n";
    out.write(tail.data(), tail.size());
    // Errors from the writes above, those made by writeBase64 included, come out here, and the
    // target is replaced only if there were none.
    if (out.commit(status) != 0) return -1;
    *status = Outcome{};
    return 0;
}
