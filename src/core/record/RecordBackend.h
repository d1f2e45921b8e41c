#pragma once

#include <cstddef>
#include <cstdint>

// The video encoder lives in a module of its own (FFmpeg's libraries and all they bring),
// loaded only by a run that records. This table is the module's one entry point; texts
// are UTF-8.
struct RecordBackend {
    int version; // RecordBackendVersion
    // Starts a file at `path` in `format` ("mp4": H.264 and AAC; "webm": VP9 and Opus) of
    // frames `width` × `height` (even) at `fps`, and sound of interleaved 16-bit samples
    // at `rate` with `channels`. Null with the reason in `error` when it cannot.
    void* (*open)(const char* path, const char* format, int width, int height, int fps, int rate,
                  int channels, char* error, size_t errorSize);
    // The next frame: 32-bit pixels 0xffRRGGBB (QImage's RGB32), rows `stride` bytes apart.
    bool (*video)(void* file, const uint8_t* pixels, int stride);
    // The next `frames` samples of every channel, interleaved.
    bool (*audio)(void* file, const int16_t* samples, int frames);
    // Encodes what is left and writes the file's end; the file is closed and freed
    // whether or not it succeeds.
    bool (*finish)(void* file, char* error, size_t errorSize);
    // Closes and frees an unfinished file (its bytes stay for the caller to remove).
    void (*discard)(void* file);
    // Why the last video or audio call failed.
    const char* (*error)(void* file);
};

constexpr int RecordBackendVersion = 1;
#define FARAVEL_RECORD_BACKEND_ENTRY "faravel_record_backend"
using RecordBackendEntry = const RecordBackend* (*)();
