// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Encodes RGB pictures and muxes them into a descriptor the caller already has open. A picture
// goes from add through the scaler into the one reused frame, then to the codec, and drain passes
// whatever packets are ready to the muxer, whose bytes reach the descriptor through the callbacks
// below. The calls run open, add for each picture, finish; a failure after the encoder lookup
// closes everything. Reads and writes use pread and pwrite at a VideoStream's own position, so two
// streams can share one descriptor without moving each other.
constexpr int kIoBufferSize = 64 * 1024;

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WrittenBytes = const std::uint8_t*;
#else
using WrittenBytes = std::uint8_t*;
#endif

// A short read is a valid answer here, but the end of the file has to be AVERROR_EOF, because
// FFmpeg does not take a plain 0 as the end.
int readAt(void* opaque, std::uint8_t* data, int size) {
    VideoStream& stream = *static_cast<VideoStream*>(opaque);
    const ssize_t n = ::pread(stream.fd, data, std::size_t(size), off_t(stream.position));
    if (n < 0) return AVERROR(errno);
    if (n == 0) return AVERROR_EOF;
    stream.position += n;
    return int(n);
}

int writeAt(void* opaque, WrittenBytes data, int size) {
    VideoStream& stream = *static_cast<VideoStream*>(opaque);
    // The first failure sticks: later writes are refused with the same errno, so the cause
    // reported at the end is the original one.
    if (stream.error != 0) return AVERROR(stream.error);
    // pwrite may take only part of the data. If it takes 40000 of 65536 bytes, the next turn
    // writes the remaining 25536 from the advanced position.
    for (int done = 0; done < size;) {
        const ssize_t n = ::pwrite(stream.fd, data + done, std::size_t(size - done), off_t(stream.position));
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so it counts as EIO; otherwise the loop could go
            // on without progress.
            stream.error = n < 0 && errno != 0 ? errno : EIO;
            return AVERROR(stream.error);
        }
        done += int(n);
        stream.position += n;
    }
    return size;
}

// Moves only the stream's own position; the descriptor's offset is untouched. AVSEEK_FORCE is a
// flag that may be combined with whence, so it is masked off before the switch.
std::int64_t seekTo(void* opaque, std::int64_t offset, int whence) {
    VideoStream& stream = *static_cast<VideoStream*>(opaque);
    struct stat info {};
    switch (whence & ~AVSEEK_FORCE) {
    // A question rather than a move: it returns the file's size and leaves the position alone.
    case AVSEEK_SIZE:
        if (::fstat(stream.fd, &info) != 0) return AVERROR(errno);
        return info.st_size;
    case SEEK_SET:
        stream.position = offset;
        return stream.position;
    case SEEK_CUR:
        stream.position += offset;
        return stream.position;
    case SEEK_END:
        if (::fstat(stream.fd, &info) != 0) return AVERROR(errno);
        // The offset is usually negative here: -8 in a file of 1000 bytes gives position 992.
        stream.position = info.st_size + offset;
        return stream.position;
    default:
        return AVERROR(EINVAL);
    }
}

// The returned context keeps `stream` as its opaque pointer, so the stream must outlive it. On
// failure nothing stays allocated.
AVIOContext* ioOn(VideoStream* stream, bool writable) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (buffer == nullptr) return nullptr;
    AVIOContext* io = avio_alloc_context(buffer, kIoBufferSize, writable ? 1 : 0, stream, readAt,
                                         writable ? writeAt : nullptr, seekTo);
    if (io == nullptr) av_free(buffer);
    return io;
}

void freeIo(AVIOContext*& io) {
    if (io == nullptr) return;
    // The buffer is freed through the context because FFmpeg may have replaced the one it was
    // given, and avio_context_free does not free it.
    av_freep(&io->buffer);
    avio_context_free(&io);
}

// The MP4 muxer's second look at its file, to move the index to the front:
// the same file, read from a position of its own.
int openAgain(AVFormatContext* format, AVIOContext** io, const char*, int flags, AVDictionary**) {
    // Only reading is offered: the one writer is the context that open made.
    if ((flags & AVIO_FLAG_WRITE) != 0) return AVERROR(EPERM);
    const auto* written = static_cast<const VideoStream*>(format->opaque);
    // This stream belongs to the new context and is deleted in closeAgain, or just below if the
    // context cannot be made.
    auto* reading = new VideoStream{written->fd, 0, 0};
    *io = ioOn(reading, false);
    if (*io == nullptr) {
        delete reading;
        return AVERROR(ENOMEM);
    }
    return 0;
}

// The stream is deleted first, since its pointer is lost once freeIo frees the context.
int closeAgain(AVFormatContext*, AVIOContext* io) {
    if (io == nullptr) return 0;
    delete static_cast<VideoStream*>(io->opaque);
    freeIo(io);
    return 0;
}

std::string libraryReason(int averror) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(averror, text, sizeof text);
    return text;
}

}  // namespace

// The target and the errno are copied before close. A failed write is reported as a system error
// with its errno; only without one does the library's own reason count.
int VideoEncoder::fail(int averror, Outcome* status) {
    const std::string target = output != nullptr ? output->target : std::string();
    const int error = stream.error;
    close();
    if (error != 0) return status->failOn(kExportSystemError, target, error);
    return status->failOn(kExportVideoNotEncoded, target, 0, libraryReason(averror));
}

int VideoEncoder::open(OutputFile& file, VideoCodec codec, std::int32_t width, std::int32_t height,
                       std::int32_t rate, Outcome* status) {
    close();
    // The libraries' own lines would break the one line a failure gets.
    av_log_set_level(AV_LOG_QUIET);
    const bool mp4 = codec == kVideoH264;
    const char* encoderName = mp4 ? "libx264" : "libvpx-vp9";
    const AVCodec* found = avcodec_find_encoder_by_name(encoderName);
    // Looked up before anything is allocated, so this failure has nothing to release.
    if (found == nullptr) return status->failOn(kExportVideoNoEncoder, file.target, 0, encoderName);
    output = &file;
    stream = VideoStream{file.file.fd, 0, 0};

    int result = avformat_alloc_output_context2(&format, nullptr, mp4 ? "mp4" : "webm", nullptr);
    if (result < 0) return fail(result, status);
    io = ioOn(&stream, true);
    if (io == nullptr) return fail(AVERROR(ENOMEM), status);
    format->pb = io;
    // Tells FFmpeg that pb is the caller's, so the library does not close it; close frees it
    // through io.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->opaque = &stream;
    format->io_open = openAgain;
    format->io_close2 = closeAgain;
    format->url = av_strdup(file.target.c_str());

    track = avformat_new_stream(format, nullptr);
    encoder = avcodec_alloc_context3(found);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (track == nullptr || encoder == nullptr || frame == nullptr || packet == nullptr) {
        return fail(AVERROR(ENOMEM), status);
    }
    encoder->width = width;
    encoder->height = height;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = AVRational{1, rate};
    encoder->framerate = AVRational{rate, 1};
    encoder->color_range = AVCOL_RANGE_MPEG;
    encoder->colorspace = AVCOL_SPC_BT709;
    encoder->color_primaries = AVCOL_PRI_BT709;
    encoder->color_trc = AVCOL_TRC_BT709;
    // Such containers keep the codec's headers once, outside the packets. The flag must be set
    // before avcodec_open2, which then puts them in extradata.
    if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* settings = nullptr;
    if (mp4) {
        av_dict_set(&settings, "crf", "20", 0);
    } else {
        // Constant quality; "good" at speed 4 with rows in parallel, which
        // the figure's flat picture needs no slower setting for.
        encoder->bit_rate = 0;
        av_dict_set(&settings, "crf", "30", 0);
        av_dict_set(&settings, "deadline", "good", 0);
        av_dict_set(&settings, "cpu-used", "4", 0);
        av_dict_set(&settings, "row-mt", "1", 0);
    }
    result = avcodec_open2(encoder, found, &settings);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed whether or
    // not the codec opened.
    av_dict_free(&settings);
    if (result < 0) return fail(result, status);
    // Has to follow avcodec_open2, as it also copies the extradata that the muxer writes.
    result = avcodec_parameters_from_context(track->codecpar, encoder);
    if (result < 0) return fail(result, status);
    // Only a wish: avformat_write_header may choose another time base, which is why drain rescales
    // every packet.
    track->time_base = encoder->time_base;
    track->avg_frame_rate = encoder->framerate;

    AVDictionary* muxing = nullptr;
    if (mp4) av_dict_set(&muxing, "movflags", "+faststart", 0);
    result = avformat_write_header(format, &muxing);
    av_dict_free(&muxing);
    if (result < 0) return fail(result, status);

    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    result = av_frame_get_buffer(frame, 0);
    if (result < 0) return fail(result, status);
    scaler = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                            SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (scaler == nullptr) return fail(AVERROR(ENOMEM), status);
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // Full range RGB in, limited range YUV out, matching the colour tags set on the encoder: black
    // becomes luma 16 and white 235. 1 << 16 is 1.0 in fixed point, so contrast and saturation
    // stay as they are.
    sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    next = 0;
    return 0;
}

int VideoEncoder::drain(Outcome* status) {
    for (;;) {
        const int result = avcodec_receive_packet(encoder, packet);
        // Both are normal ends: EAGAIN means the encoder wants another picture first, EOF that it
        // has been flushed empty.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return 0;
        if (result < 0) return fail(result, status);
        // Every picture shows until the next one's time.
        packet->duration = 1;
        // From ticks of 1 / rate to the track's own. At rate 30 in a track counting milliseconds,
        // picture 1 lands at 33 and picture 2 at 67.
        av_packet_rescale_ts(packet, encoder->time_base, track->time_base);
        packet->stream_index = track->index;
        const int written = av_interleaved_write_frame(format, packet);
        // The write error is checked as well, since output is buffered and a failure may show only
        // in the stream. The packet can be reused because the muxer takes over its reference.
        if (written < 0 || stream.error != 0) return fail(written, status);
    }
}

int VideoEncoder::add(const RgbPicture& picture, Outcome* status) {
    if (encoder == nullptr) return status->failOn(kExportOutputNotOpen, output != nullptr ? output->target : "");
    // The encoder may still hold the previous picture's buffer; this gives the frame a new one if
    // so, and sws_scale cannot overwrite a picture in use.
    int result = av_frame_make_writable(frame);
    if (result < 0) return fail(result, status);
    const std::uint8_t* rows[1] = {picture.rgb.data()};
    const int stride[1] = {picture.width * 3};
    sws_scale(scaler, rows, stride, 0, picture.height, frame->data, frame->linesize);
    frame->pts = next++;
    result = avcodec_send_frame(encoder, frame);
    if (result < 0) return fail(result, status);
    return drain(status);
}

int VideoEncoder::finish(Outcome* status) {
    if (encoder == nullptr) return status->failOn(kExportOutputNotOpen, output != nullptr ? output->target : "");
    // A null frame starts the flush: drain then runs until EOF, and the encoder takes no more
    // pictures.
    const int result = avcodec_send_frame(encoder, nullptr);
    if (result < 0) return fail(result, status);
    if (drain(status) != 0) return -1;
    // Must come before close, which frees the output buffer without flushing it.
    const int trailer = av_write_trailer(format);
    if (trailer < 0 || stream.error != 0) return fail(trailer, status);
    close();
    return 0;
}

// Can be called at any time and repeatedly, as every pointer ends up null. A null encoder is what
// add and finish take as not open. The track belongs to the format and is freed with it.
void VideoEncoder::close() {
    sws_freeContext(scaler);
    scaler = nullptr;
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&encoder);
    avformat_free_context(format);
    format = nullptr;
    track = nullptr;
    freeIo(io);
}
