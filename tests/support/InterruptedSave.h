#pragma once
// Saves together stopped where a kill, a crash or a power cut would stop them.
#include "core/platform/SaveTogether.h"

#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Saves `files` together in a child process that dies (no clean-up, no destructors) as
// the `nth` step (from 1) named `step` begins; `step` null counts every step. True when
// the child died there.
inline bool SaveKilledAt(const std::vector<platform::FileToSave>& files, const char* step, int nth) {
    const pid_t child = ::fork();
    if (child == 0) {
        int seen = 0;
        platform::SetSaveStepHook([&](const char* at) {
            if ((!step || std::strcmp(at, step) == 0) && ++seen == nth) ::_exit(42);
            return 0;
        });
        try {
            platform::SaveTogether(files);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 42;
}

// A route's pair left half saved: the first file new, the second still old.
inline bool SaveKilledAfterFirstRename(const std::vector<platform::FileToSave>& files) {
    return SaveKilledAt(files, "rename", 2);
}

} // namespace testsupport
