// The record module: the board's frames and its mix, encoded and written by FFmpeg.
#include "core/record/RecordBackend.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Cuts the text to fit and ends it with a zero byte: "abcdef" into a size of 4 gives "abc". A null
// or zero-sized buffer is left alone.
void CopyOut(const std::string& text, char* out, size_t size) {
    if (!out || size == 0) return;
    const size_t n = std::min(size - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

// One encoded track. The AVStream belongs to the output context and goes with it, while the codec
// context and the frame are freed by File. The same frame is refilled for every send.
struct Stream {
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    int64_t next = 0; // pts of the next frame, in the codec's time base
};

// One recording from open to close. Video and Audio convert their input into the reused frame of
// their stream and pass it to Send, which encodes and muxes it; audio waits in a FIFO on the way,
// until it fills a frame. A failing step stores its reason in error_ and returns false up the
// chain. The destructor releases whatever had been set up, so a half-opened File can simply be
// deleted.
class File {
public:
    ~File() { Free(); }

    bool Open(const char* path, const char* format, int width, int height, int fps, int rate, int channels) {
        const bool webm = std::strcmp(format, "webm") == 0;
        if (avformat_alloc_output_context2(&out_, nullptr, webm ? "webm" : "mp4", path) < 0 || !out_)
            return Fail("the " + std::string(format) + " format is missing from FFmpeg");
        // Both streams must exist with their codec parameters before the header is written. The
        // path is opened only after both encoders have started, so a missing encoder leaves a file
        // already there untouched.
        if (!OpenVideo(webm, width, height, fps)) return false;
        if (!OpenAudio(webm, rate, channels)) return false;
        int r = avio_open(&out_->pb, path, AVIO_FLAG_WRITE);
        if (r < 0) return Fail(AvError(r));
        AVDictionary* options = nullptr;
        // The index first, so a player or a video site starts before the whole file is in.
        if (!webm) av_dict_set(&options, "movflags", "+faststart", 0);
        r = avformat_write_header(out_, &options);
        // The muxer takes out the options it used; what is left in the dictionary still has to be
        // freed, on failure too.
        av_dict_free(&options);
        if (r < 0) return Fail(AvError(r));
        return true;
    }

    bool Video(const uint8_t* pixels, int stride) {
        AVFrame* f = video_.frame;
        // The encoder may still hold a reference to the picture sent before. This gives the frame
        // a buffer of its own in that case, so the new pixels do not overwrite one still being
        // encoded.
        int r = av_frame_make_writable(f);
        if (r < 0) return Fail(AvError(r));
        const uint8_t* planes[1] = {pixels};
        const int strides[1] = {stride};
        sws_scale(scale_, planes, strides, 0, video_.codec->height, f->data, f->linesize);
        // The time base is 1/fps, so the pts is a plain frame count: at 30 fps, frame 45 is shown
        // at 1.5 seconds. Timing follows the number of calls, not the clock.
        f->pts = video_.next++;
        return Send(video_, f);
    }

    bool Audio(const int16_t* samples, int frames) {
        if (frames <= 0) return true;
        // An upper bound, counting samples the resampler still holds from earlier calls; Convert
        // allocates this much and swr_convert may fill less.
        const int room = swr_get_out_samples(resample_, frames);
        if (room < 0) return Fail(AvError(room));
        if (!Convert(reinterpret_cast<const uint8_t*>(samples), frames, room)) return false;
        return DrainFifo(false);
    }

    bool Finish() {
        // What the resampler still holds, the last short frame, then each encoder's tail.
        const int room = swr_get_out_samples(resample_, 0);
        if (room > 0 && !Convert(nullptr, 0, room)) return false;
        if (!DrainFifo(true)) return false;
        if (!Send(video_, nullptr) || !Send(audio_, nullptr)) return false;
        // Comes after both encoders are drained, since the trailer ends the file and no packet may
        // follow it.
        const int r = av_write_trailer(out_);
        if (r < 0) return Fail(AvError(r));
        // Closed here rather than left to Free, because the last buffered bytes may be written
        // only now and a failure must still reach the caller. The pointer is cleared, so Free does
        // not close it again.
        const int c = avio_closep(&out_->pb);
        if (c < 0) return Fail(AvError(c));
        return true;
    }

    const std::string& error() const { return error_; }

private:
    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    bool Prepare(Stream& s, const AVCodec* codec) {
        s.stream = avformat_new_stream(out_, nullptr);
        s.codec = avcodec_alloc_context3(codec);
        s.frame = av_frame_alloc();
        if (!s.stream || !s.codec || !s.frame) return Fail("out of memory");
        // Containers such as MP4 keep the codec's setup data in the file header. The flag works
        // only if set before the encoder is opened in Start.
        if (out_->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        return true;
    }

    // Opens the encoder and copies its final parameters to the stream. Takes over the options and
    // frees them whether or not the encoder starts.
    bool Start(Stream& s, AVDictionary** options, const char* what) {
        int r = avcodec_open2(s.codec, s.codec->codec, options);
        av_dict_free(options);
        if (r < 0) return Fail(std::string("the ") + what + " encoder would not start: " + AvError(r));
        r = avcodec_parameters_from_context(s.stream->codecpar, s.codec);
        if (r < 0) return Fail(AvError(r));
        s.stream->time_base = s.codec->time_base;
        return true;
    }

    bool OpenVideo(bool webm, int width, int height, int fps) {
        const char* name = webm ? "libvpx-vp9" : "libx264";
        const AVCodec* codec = avcodec_find_encoder_by_name(name);
        if (!codec) return Fail(std::string("FFmpeg has no ") + (webm ? "VP9" : "H.264") + " encoder (" + name + ")");
        if (!Prepare(video_, codec)) return false;
        AVCodecContext* c = video_.codec;
        c->width = width;
        c->height = height;
        c->time_base = AVRational{1, fps};
        c->framerate = AVRational{fps, 1};
        c->pix_fmt = AV_PIX_FMT_YUV420P; // what every player and video site takes
        // A key frame at least every two seconds, 60 frames at 30 fps, which bounds how far a
        // player must decode after a seek.
        c->gop_size = 2 * fps;
        c->color_range = AVCOL_RANGE_MPEG;
        c->colorspace = AVCOL_SPC_BT709;
        c->color_primaries = AVCOL_PRI_BT709;
        c->color_trc = AVCOL_TRC_BT709;
        AVDictionary* options = nullptr;
        if (webm) {
            // Constant quality at the encoder's quickest: the board is flat colour and dots.
            c->bit_rate = 0;
            av_dict_set(&options, "crf", "24", 0);
            av_dict_set(&options, "deadline", "realtime", 0);
            av_dict_set(&options, "cpu-used", "8", 0);
            av_dict_set(&options, "row-mt", "1", 0);
        } else {
            av_dict_set(&options, "preset", "veryfast", 0);
            av_dict_set(&options, "crf", "18", 0);
            av_dict_set(&options, "tune", "animation", 0);
            // No frame comes before one it follows: with reordered frames the MP4's edit
            // list (as FFmpeg 5 writes it) cuts the last frame off in players.
            c->max_b_frames = 0;
        }
        if (!Start(video_, &options, "video")) return false;
        video_.stream->avg_frame_rate = c->framerate;
        video_.frame->format = c->pix_fmt;
        video_.frame->width = width;
        video_.frame->height = height;
        const int r = av_frame_get_buffer(video_.frame, 0);
        if (r < 0) return Fail(AvError(r));
        // The size stays the same and only the pixel format changes. A 0xffRRGGBB pixel lies in
        // little-endian memory as B, G, R, ff, hence BGR0.
        scale_ = sws_getContext(width, height, AV_PIX_FMT_BGR0, width, height, c->pix_fmt, SWS_BICUBIC, nullptr,
                                nullptr, nullptr);
        if (!scale_) return Fail("the colour conversion would not start");
        // Studio-range BT.709, as the stream says.
        const int* coefficients = sws_getCoefficients(SWS_CS_ITU709);
        // The 1 marks the source as full range and the 0 the result as limited range. Brightness
        // stays at 0, and contrast and saturation at 1.0, which is 1 << 16 in 16.16 fixed point.
        sws_setColorspaceDetails(scale_, coefficients, 1, coefficients, 0, 0, 1 << 16, 1 << 16);
        return true;
    }

    bool OpenAudio(bool webm, int rate, int channels) {
        const AVCodec* codec = webm ? avcodec_find_encoder_by_name("libopus") : avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) return Fail(std::string("FFmpeg has no ") + (webm ? "Opus" : "AAC") + " encoder");
        if (!Prepare(audio_, codec)) return false;
        AVCodecContext* c = audio_.codec;
        // Opus runs at 48 kHz only.
        c->sample_rate = webm ? 48000 : rate;
        // The sample formats differ in layout: S16 is interleaved in one plane, FLTP has one plane
        // per channel. The resampler, FIFO and frame below all take theirs from here and must
        // agree.
        c->sample_fmt = webm ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
        av_channel_layout_default(&c->ch_layout, channels);
        c->bit_rate = 160000;
        c->time_base = AVRational{1, c->sample_rate};
        AVDictionary* options = nullptr;
        if (!Start(audio_, &options, "audio")) return false;
        AVChannelLayout in{};
        av_channel_layout_default(&in, channels);
        int r = swr_alloc_set_opts2(&resample_, &c->ch_layout, c->sample_fmt, c->sample_rate, &in,
                                    AV_SAMPLE_FMT_S16, rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        if (r < 0 || (r = swr_init(resample_)) < 0) return Fail("the sound conversion would not start: " + AvError(r));
        // Only a starting size, as the FIFO grows when a write needs more room.
        fifo_ = av_audio_fifo_alloc(c->sample_fmt, channels, std::max(c->frame_size, 1024) * 4);
        if (!fifo_) return Fail("out of memory");
        AVFrame* f = audio_.frame;
        f->format = c->sample_fmt;
        f->sample_rate = c->sample_rate;
        r = av_channel_layout_copy(&f->ch_layout, &c->ch_layout);
        if (r < 0) return Fail(AvError(r));
        // A frame_size of 0 means the encoder takes any length, so 1024 is used. DrainFifo reads
        // its block size back from this field.
        f->nb_samples = c->frame_size > 0 ? c->frame_size : 1024;
        r = av_frame_get_buffer(f, 0);
        if (r < 0) return Fail(AvError(r));
        return true;
    }

    // Resamples into the FIFO, which hands the encoder whole frames.
    bool Convert(const uint8_t* in, int frames, int room) {
        uint8_t** converted = nullptr;
        int r = av_samples_alloc_array_and_samples(&converted, nullptr, audio_.codec->ch_layout.nb_channels, room,
                                                   audio_.codec->sample_fmt, 0);
        if (r < 0) return Fail(AvError(r));
        const uint8_t* planes[1] = {in};
        // A null input with a count of 0 flushes the samples the resampler holds back, which is
        // how Finish calls it.
        const int got = swr_convert(resample_, converted, room, in ? planes : nullptr, frames);
        if (got > 0 && av_audio_fifo_write(fifo_, reinterpret_cast<void**>(converted), got) < got) r = AVERROR(ENOMEM);
        if (got < 0) r = got;
        // Two allocations: the sample data, which the first pointer owns, then the array of plane
        // pointers. Both are freed before the error is looked at, so no path leaks them.
        av_freep(&converted[0]);
        av_freep(&converted);
        if (r < 0) return Fail(AvError(r));
        return true;
    }

    // Sends whole frames and leaves the rest for the next call, unless `all` is set. With 2500
    // samples and a frame of 1024, two frames go out and 452 samples stay; with `all`, a third
    // frame carries those 452 and 572 of silence.
    bool DrainFifo(bool all) {
        AVFrame* f = audio_.frame;
        const int size = f->nb_samples;
        while (av_audio_fifo_size(fifo_) >= size || (all && av_audio_fifo_size(fifo_) > 0)) {
            int r = av_frame_make_writable(f);
            if (r < 0) return Fail(AvError(r));
            const int n = std::min(size, av_audio_fifo_size(fifo_));
            if (av_audio_fifo_read(fifo_, reinterpret_cast<void**>(f->data), n) < n) return Fail("sound lost");
            // The last frame is filled out with silence: the encoders want whole frames.
            if (n < size)
                av_samples_set_silence(f->data, n, size - n, f->ch_layout.nb_channels,
                                       static_cast<AVSampleFormat>(f->format));
            f->pts = audio_.next;
            // The audio time base is one sample, so the pts advances by the frame's length: 0,
            // 1024, 2048.
            audio_.next += size;
            if (!Send(audio_, f)) return false;
        }
        return true;
    }

    // Encodes one frame and writes every packet that is ready. A null frame tells the encoder that
    // no more will come, and the loop then empties its tail; after that it accepts no further
    // frames.
    bool Send(Stream& s, AVFrame* frame) {
        int r = avcodec_send_frame(s.codec, frame);
        if (r < 0) return Fail(AvError(r));
        AVPacket* packet = av_packet_alloc();
        if (!packet) return Fail("out of memory");
        for (;;) {
            r = avcodec_receive_packet(s.codec, packet);
            // EAGAIN means the encoder wants more input, EOF that it is fully drained; neither is
            // a failure. Reading until one of them appears also leaves the encoder ready to accept
            // the next frame.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
                r = 0;
                break;
            }
            if (r < 0) break;
            // The muxer may replace the stream's time base when it writes the header, so stamps
            // are converted. If 1/30 became 1/15360, pts 3 would turn into 1536.
            av_packet_rescale_ts(packet, s.codec->time_base, s.stream->time_base);
            packet->stream_index = s.stream->index;
            // Orders the packets of both streams by time and takes over the packet's data, leaving
            // the packet blank for the next round.
            r = av_interleaved_write_frame(out_, packet);
            if (r < 0) break;
        }
        av_packet_free(&packet);
        if (r < 0) return Fail(AvError(r));
        return true;
    }

    void Free() {
        for (Stream* s : {&video_, &audio_}) {
            avcodec_free_context(&s->codec);
            av_frame_free(&s->frame);
        }
        sws_freeContext(scale_);
        scale_ = nullptr;
        swr_free(&resample_);
        if (fifo_) av_audio_fifo_free(fifo_);
        fifo_ = nullptr;
        if (out_) {
            // Freeing the format context does not close its file, so that comes first. It is null
            // when Open failed before opening the path or Finish already closed it.
            if (out_->pb) avio_closep(&out_->pb);
            avformat_free_context(out_);
            out_ = nullptr;
        }
    }

    AVFormatContext* out_ = nullptr;
    Stream video_, audio_;
    SwsContext* scale_ = nullptr;
    SwrContext* resample_ = nullptr;
    AVAudioFifo* fifo_ = nullptr;
    std::string error_;
};

// The entries stand in the order of RecordBackend's fields. The lambdas capture nothing and so
// convert to plain function pointers; the File travels through the caller as a void pointer.
const RecordBackend Table = {
    RecordBackendVersion,
    [](const char* path, const char* format, int width, int height, int fps, int rate, int channels, char* error,
       size_t errorSize) -> void* {
        av_log_set_level(AV_LOG_ERROR);
        auto* file = new File;
        if (file->Open(path, format, width, height, fps, rate, channels)) return file;
        // The reason is copied out before the delete, as the text lives inside the File.
        CopyOut(file->error(), error, errorSize);
        delete file;
        return nullptr;
    },
    [](void* file, const uint8_t* pixels, int stride) { return static_cast<File*>(file)->Video(pixels, stride); },
    [](void* file, const int16_t* samples, int frames) {
        return static_cast<File*>(file)->Audio(samples, frames);
    },
    [](void* file, char* error, size_t errorSize) {
        auto* f = static_cast<File*>(file);
        const bool ok = f->Finish();
        if (!ok) CopyOut(f->error(), error, errorSize);
        delete f;
        return ok;
    },
    [](void* file) { delete static_cast<File*>(file); },
    [](void* file) { return static_cast<File*>(file)->error().c_str(); },
};

} // namespace

// C linkage keeps the symbol's name unmangled, so it can be looked up by the text in
// FARAVEL_RECORD_BACKEND_ENTRY, and default visibility exports it even from a build that hides
// symbols. The table is static: the pointer holds while the module stays loaded and is not the
// caller's to free.
extern "C" __attribute__((visibility("default"))) const RecordBackend* faravel_record_backend() {
    return &Table;
}
