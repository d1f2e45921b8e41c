#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// The files of a feed, from a folder or from a .zip (through libzip), each opened as
// a stream of bytes so that no file is held whole.
class GtfsSource {
public:
    // Fills `buffer` with up to `size` bytes; 0 at the end, -1 on a read error.
    using Reader = std::function<int64_t(char* buffer, int64_t size)>;

    // What one zip entry may inflate to: far above the stop_times of any real feed,
    // far below what a crafted entry of a few megabytes can claim.
    static constexpr int64_t DefaultEntryLimit = int64_t{1} << 30;

    // Empty `error` on success.
    static std::unique_ptr<GtfsSource> Open(const QString& path, QString* error,
                                            int64_t entryLimit = DefaultEntryLimit);
    virtual ~GtfsSource() = default;

    // A reader for the named file ("stops.txt"), or an empty one when the feed has
    // no such file. In a zip the file may lie in one folder.
    virtual Reader OpenFile(const QString& name, QString* error) = 0;
    // What the last failed read of `name` was about.
    virtual QString ReadError() const = 0;
    // The file's size in bytes (inflated, in a zip), for progress; -1 when not known.
    virtual int64_t FileSize(const QString& name) const {
        (void)name;
        return -1;
    }
};
