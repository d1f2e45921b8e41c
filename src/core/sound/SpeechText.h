#pragma once

#include "core/sound/SoundDevice.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

// An announcement is synthesised and played piece by piece, so it starts to sound
// after its first piece is rendered and no length or line break cuts it short.
namespace SpeechText {

// The longest piece handed to the synthesiser at once, in UTF-8 bytes: it reads
// one line of at most about 1 KB.
constexpr int MaxPieceBytes = 600;
// A first sentence longer than this is split at its first 、 as well.
constexpr int FirstClauseChars = 20;

// Sentences (ended by 。！？ or a line break, closing quotes kept with them), the
// first clause of a long first sentence, and long runs split at 、 or blanks.
// Pieces with nothing to pronounce join the piece before them.
QStringList Split(const QString& text);

// A 16-bit PCM wave file; nothing when the bytes are not one.
std::optional<SoundDevice::Pcm> ReadWav(const QByteArray& bytes);

// Samples at or below this level are the synthesiser's silence between phrases.
constexpr int SilenceLevel = 100;
// Drops a piece's trailing silence but for a short fade margin, so the next
// piece's own leading silence becomes the pause between them.
void TrimTrailingSilence(SoundDevice::Pcm& piece);

} // namespace SpeechText
