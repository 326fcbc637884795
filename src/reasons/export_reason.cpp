// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/export_reason.h"

#include "pose/rig.h"
#include "reasons/formatted.h"
#include "reasons/reason.h"

#include <libintl.h>

#include <cstring>

namespace {

// Marked for the message template; the format_arg lets the compiler check
// the arguments against the English text.
__attribute__((format_arg(1))) const char* translate(const char* text) { return dgettext(kMessageDomain, text); }

// Seconds with up to three decimals, trailing zeros dropped, with the
// locale's decimal point.
std::string secondsText(double seconds) {
    std::string text = formatted("%.3f", seconds);
    const std::size_t digits = text.find_last_not_of('0');
    text.erase(digits + 1);
    // What is left after the digits is the decimal point, whatever the locale writes for it.
    while (!text.empty() && (text.back() < '0' || text.back() > '9')) text.pop_back();
    return text;
}

}  // namespace

std::string describeLength(double milliseconds) {
    const long long whole = static_cast<long long>(milliseconds / 1000.0);
    const long long days = whole / 86400;
    const long long hours = whole % 86400 / 3600;
    const long long minutes = whole % 3600 / 60;
    const std::string seconds = secondsText(milliseconds / 1000.0 - double(whole - whole % 60));
    // TRANSLATORS: seconds, such as "6.7 s"; minutes, hours and days go before them.
    std::string text = formatted(translate("%s s"), seconds.c_str());
    // TRANSLATORS: minutes, before the seconds.
    if (days > 0 || hours > 0 || minutes > 0) text = formatted(translate("%lld min"), minutes) + " " + text;
    // TRANSLATORS: hours, before the minutes.
    if (days > 0 || hours > 0) text = formatted(translate("%lld h"), hours) + " " + text;
    if (days > 0) {
        text = formatted(dngettext(kMessageDomain, "%lld day", "%lld days", static_cast<unsigned long>(days)), days) +
               " " + text;
    }
    return text;
}

std::string describeExportCode(const Outcome& status) {
    const char* name = status.name.c_str();
    long long n[4];
    for (int i = 0; i < 4; ++i) n[i] = status.numbers[i];
    const unsigned eglError = static_cast<unsigned>(status.error);
    switch (status.code) {
    case kExportNoFrames:
        return translate("the animation holds no frame");
    case kExportRateOutOfRange:
        return formatted(translate("the frame rate must be 1 to 120 frames per second, not %lld"), n[0]);
    case kExportNegativeDuration:
        return translate("the duration must be a positive number of seconds");
    case kExportEmptyLoop:
        return translate("every interval of the animation is 0: it lasts no time");
    case kExportLoopTooLong:
        return formatted(
            // TRANSLATORS: the length is made of days, hours, minutes and seconds, such as "1 h 2 min 3.5 s".
            translate("one loop of the animation lasts %s, longer than the 20 minutes an export may take"),
            describeLength(status.milliseconds).c_str());
    case kExportTooManySamples:
        return formatted(translate("the export would take more than %lld samples"), n[0]);
    case kExportGifRateTooHigh:
        return formatted(
            translate("a GIF takes at most 50 frames per second (viewers stretch shorter delays), not %lld"), n[0]);
    case kExportGifTooLarge:
        return translate("a GIF is at most 65535 pixels wide and high");
    case kExportTransparentNotPicture:
        return formatted(translate("%s: only a PNG or GIF export can have a transparent background"), name);
    case kExportGifPlaysOutOfRange:
        return translate("a GIF can be played 1 to 65536 times, or forever");
    case kExportPictureSizeOutOfRange:
        // TRANSLATORS: the width and height asked for, then the largest the graphics allow.
        return formatted(translate("the picture size %lldx%lld is not within 1x1 to %lldx%lld"), n[0], n[1], n[2],
                         n[3]);
    case kExportNoSurfacelessEgl:
        return translate("no offscreen OpenGL drawing: EGL has no surfaceless platform");
    case kExportEglDisplayFailed:
        return formatted(
            translate("no offscreen OpenGL drawing: opening the surfaceless display failed (EGL error 0x%04X)"),
            eglError);
    case kExportEglConfigFailed:
        return formatted(
            translate("no offscreen OpenGL drawing: choosing a pbuffer configuration failed (EGL error 0x%04X)"),
            eglError);
    case kExportEglSurfaceFailed:
        return formatted(translate("no offscreen OpenGL drawing: making the pbuffer failed (EGL error 0x%04X)"),
                         eglError);
    case kExportEglContextFailed:
        return formatted(
            translate("no offscreen OpenGL drawing: making the OpenGL context failed (EGL error 0x%04X)"), eglError);
    case kExportFramebufferIncomplete:
        return translate("no offscreen OpenGL drawing: the framebuffer object is incomplete");
    case kExportNotRegularFile:
        return formatted(translate("%s: not a regular file"), name);
    case kExportSystemError:
        // TRANSLATORS: a file's name, then the system's reason, such as "No such file or directory".
        return formatted(translate("%s: %s"), name, std::strerror(status.error));
    case kExportOutputNotOpen:
        return formatted(translate("%s: not open"), name);
    case kExportGifNotEncoded:
        // TRANSLATORS: the last %s is giflib's own reason, in English.
        return formatted(translate("%s: the GIF could not be encoded: %s"), name, status.detail.c_str());
    case kExportPngNotEncoded:
        if (status.detail.empty()) return formatted(translate("%s: the PNG could not be encoded"), name);
        return formatted(translate("%s: %s"), name, status.detail.c_str());
    case kExportUnknownFormat:
        // TRANSLATORS: the last %s lists the extensions, such as ".gif, .png, .bvh".
        return formatted(translate("%s: unknown export format (the name must end in %s)"), name, status.detail.c_str());
    case kExportJointAtInfinity: {
        const long long limb = n[0];
        const char* limbName = limb >= 0 && limb < kLimbCount ? kLimbNames[limb] : "?";
        // TRANSLATORS: the time in seconds, then a limb's name such as "ARMUPR"; a motion file is a BVH or glTF file.
        return formatted(translate("at %.3f s the end of %s lies at infinity: no motion file can hold it"),
                         status.milliseconds / 1000.0, limbName);
    }
    case kExportCancelled:
        return translate("the export was cancelled");
    case kExportNoMemoryForPicture:
        // TRANSLATORS: the width and height of the pictures, in pixels.
        return formatted(translate("not enough memory for a %lldx%lld picture"), n[0], n[1]);
    case kExportOutputIsInput:
        return formatted(translate("%s: is the animation file being exported"), name);
    case kExportVideoOddSize:
        return formatted(translate("a video needs an even width and height, not %lldx%lld"), n[0], n[1]);
    case kExportVideoNoEncoder:
        // TRANSLATORS: the last %s is the encoder's name, such as libx264.
        return formatted(translate("%s: FFmpeg has no %s encoder"), name, status.detail.c_str());
    case kExportVideoNotEncoded:
        // TRANSLATORS: the last %s is FFmpeg's own reason, in English.
        return formatted(translate("%s: the video could not be encoded: %s"), name, status.detail.c_str());
    case kExportNoSuchFigure:
        // TRANSLATORS: the name as given to --figure, then how many figures the scene has; --figure is the option as typed.
        return formatted(translate("no figure is named \"%s\" (--figure takes a name or a number from 1 to %lld)"),
                         status.detail.c_str(), n[0]);
    case kExportFigureOutOfRange:
        // TRANSLATORS: the figure's number as given to --figure, then how many figures the scene has.
        return formatted(translate("there is no figure %lld: the scene has figures 1 to %lld"), n[0], n[1]);
    }
    return std::string();
}
