#pragma once

#include "core/platform/MessageBox.h"
#include "support/StubHost.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace testsupport {

// Records every message box while alive and answers it with `answer`.
class MessageCapture {
public:
    explicit MessageCapture(platform::MsgResult answer = platform::MsgResult::Ok);
    ~MessageCapture();
    const std::vector<platform::MsgRequest>& messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }
    platform::MsgResult answer;

private:
    std::vector<platform::MsgRequest> messages_;
    StubHost::MessageBoxFn previous_;
};

// Runs the display clock on by `ms` (the route set's lamp test is 3000), frame by frame,
// and everything that falls due on the way.
void RunDisplay(qint64 ms);

void WriteFile(const QString& path, const QByteArray& bytes);

// A little-endian 16-bit field, for fixtures written out field by field.
QByteArray Le16(int v);
// A little-endian 32-bit field.
QByteArray Le32(int64_t v);

// Compares with tests/golden/<name>.png. With FARAVEL_REGENERATE_GOLDEN=1 in the
// environment the image is written instead and the check passes.
::testing::AssertionResult MatchesGolden(const QImage& image, const QString& name);

} // namespace testsupport
