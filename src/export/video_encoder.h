// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "export/output_file.h"
#include "export/picture.h"

#include <cstdint>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;
struct SwsContext;

// The video codecs, each in its usual container.
enum VideoCodec : int {
    kVideoH264 = 0,   // libx264 in MP4, the index (moov) before the pictures (mdat)
    kVideoVp9,        // libvpx-vp9 in WebM
};

// The file a video's muxer writes, read and written at positions of its own:
// the MP4 muxer reads its file back to move the index to the front.
struct VideoStream {
    int fd = -1;
    std::int64_t position = 0;
    int error = 0;   // errno of the first failed write
};

// A video written picture by picture through FFmpeg's libraries: picture k
// at exactly k / rate seconds (WebM counts in milliseconds: the nearest one),
// each shown for 1 / rate seconds, in 4:2:0 (yuv420p), BT.709 colours.
struct VideoEncoder {
    // `file` must be created; width and height even. 0, or -1 with the
    // reason (kExportVideoNoEncoder, kExportVideoNotEncoded).
    int open(OutputFile& file, VideoCodec codec, std::int32_t width, std::int32_t height, std::int32_t rate,
             Outcome* status);
    // Adds `picture`, of the opened size, as the next one.
    int add(const RgbPicture& picture, Outcome* status);
    // Writes what the encoder still holds and the index; the file is then
    // complete (not yet committed).
    int finish(Outcome* status);
    void close();
    ~VideoEncoder() { close(); }

private:
    // Hands the encoder's packets to the muxer.
    int drain(Outcome* status);
    int fail(int averror, Outcome* status);

    OutputFile* output = nullptr;
    VideoStream stream;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* track = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::int64_t next = 0;   // the next picture's number
};
