/*
 * Speaks a text by running the open_jtalk program once for each piece and queueing the resulting
 * sound. Speak splits the text and starts the first rendering; Finished queues its sound, advances
 * next_ and calls RenderNext, which starts the following piece or closes the queue. At most one
 * process is current, held in process_, and a callback from any other is ignored. Stop ends this
 * chain and resets the shared state, so Speak calls it first.
 */
#include "ui/sound/SpeechEngineOpenJTalk.h"

#include "core/platform/Host.h"
#include "core/sound/SpeechText.h"
#include "ui/sound/SpeechEngineDialog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString DictionaryDir = QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic");
const QString VoiceRoot = QStringLiteral("/usr/share/hts-voice");
const QString PreferredVoice = QStringLiteral("nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice");

} // namespace

// The program, the dictionary and at least one voice must all be found, otherwise the result is
// empty. The preferred voice wins over whichever one the folder search meets first.
std::optional<SpeechEngineOpenJTalk::Voice> SpeechEngineOpenJTalk::FindInstalled() {
    Voice v;
    v.program = QStandardPaths::findExecutable(QStringLiteral("open_jtalk"));
    if (v.program.isEmpty()) return std::nullopt;
    if (!QFileInfo(DictionaryDir + QStringLiteral("/sys.dic")).isFile()) return std::nullopt;
    v.dictionary = DictionaryDir;
    const QString preferred = VoiceRoot + u'/' + PreferredVoice;
    if (QFileInfo(preferred).isFile()) {
        v.voice = preferred;
    } else {
        // Any other installed voice speaks too.
        QDirIterator it(VoiceRoot, {QStringLiteral("*.htsvoice")}, QDir::Files, QDirIterator::Subdirectories);
        if (!it.hasNext()) return std::nullopt;
        v.voice = it.next();
    }
    return v;
}

SpeechEngineOpenJTalk::SpeechEngineOpenJTalk(Voice voice, platform::Host& host)
    : voice_(std::move(voice)), host_(host) {
    queue = [](const SoundDevice::Pcm& piece, int volume) { return SoundDevice::QueueSpeech(piece, volume); };
    endQueue = [] { SoundDevice::EndSpeech(); };
}

// Stop also kills a running process and releases the display clock, which would otherwise stay
// held.
SpeechEngineOpenJTalk::~SpeechEngineOpenJTalk() {
    Stop();
}

QStringList SpeechEngineOpenJTalk::Arguments(const Voice& voice, const SpeechSettings& settings,
                                             const QString& wavPath) {
    // The speed is limited to 50 to 200 percent and passed as a factor, so 125 becomes "1.25".
    const double rate = std::clamp(settings.speed, 50, 200) / 100.0;
    return {QStringLiteral("-x"),  voice.dictionary,
            QStringLiteral("-m"),  voice.voice,
            QStringLiteral("-r"),  QString::number(rate, 'f', 2),
            QStringLiteral("-ow"), wavPath};
}

void SpeechEngineOpenJTalk::Speak(const QString& text) {
    Stop();
    if (!dir_) dir_.emplace();
    // Stop has already emptied the pieces, so without a usable folder Status reports 0.
    if (!dir_->isValid()) return;
    pieces_ = SpeechText::Split(text);
    next_ = 0;
    RenderNext();
}

void SpeechEngineOpenJTalk::RenderNext() {
    if (next_ >= pieces_.size()) {
        // The queue is closed only if some piece reached it; when every piece failed there is
        // nothing to close.
        if (playing_ && endQueue) endQueue();
        return;
    }
    // A new file for each rendering, so a killed one can never write into the next.
    const QString wav = dir_->filePath(QStringLiteral("speech%1.wav").arg(++serial_));
    auto* p = new QProcess(this);
    process_ = p;
    p->setProgram(voice_.program);
    p->setArguments(Arguments(voice_, settings, wav));
    // Its warnings are kept for a failure's log, never shown otherwise.
    p->setProcessChannelMode(QProcess::MergedChannels);
    connect(p, &QProcess::finished, this, [this, p, wav](int code, QProcess::ExitStatus status) {
        Finished(p, wav, status == QProcess::NormalExit && code == 0);
    });
    // QProcess emits no finished signal when the program fails to start, so this case is reported
    // here. Other errors are left to finished, or one piece would be handled twice.
    connect(p, &QProcess::errorOccurred, this, [this, p, wav](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) Finished(p, wav, false);
    });
    p->start(QIODevice::ReadWrite);
    HoldTime(true);
    // The text goes on standard input, never through a shell.
    if (p->state() != QProcess::NotRunning) {
        p->write(pieces_[next_].toUtf8());
        p->write("\n");
        // Closing the channel marks the end of the text; without it the program would go on
        // waiting for input.
        p->closeWriteChannel();
    }
}

void SpeechEngineOpenJTalk::Finished(QProcess* p, const QString& wav, bool ok) {
    if (p != process_) return; // a rendering that was stopped
    process_ = nullptr;
    HoldTime(false);
    p->deleteLater();
    std::optional<SoundDevice::Pcm> pcm;
    {
        QFile file(wav);
        if (ok && file.open(QIODevice::ReadOnly)) pcm = SpeechText::ReadWav(file.readAll());
    }
    QFile::remove(wav);
    // With three pieces, next_ is 2 on the last one. Only the earlier ones lose their trailing
    // silence, so that they join closely.
    const bool last = next_ + 1 >= pieces_.size();
    if (pcm && !pcm->samples.empty()) {
        if (!last) SpeechText::TrimTrailingSilence(*pcm);
        if (queue && queue(*pcm, settings.volume)) playing_ = true;
    } else {
        // The piece is skipped and the rest still spoken.
        const QByteArray said = p->readAll().trimmed();
        qWarning("open_jtalk failed on piece %d of %lld (%s)%s%s", next_ + 1,
                 static_cast<long long>(pieces_.size()), qPrintable(p->errorString()),
                 said.isEmpty() ? "" : ": ", said.constData());
    }
    ++next_;
    RenderNext();
}

// The process is forgotten and disconnected before it is killed, because waitForFinished can emit
// finished, and that would start the next piece. The wait lasts one second at most.
void SpeechEngineOpenJTalk::EndProcess() {
    QProcess* p = process_;
    if (!p) return;
    process_ = nullptr;
    HoldTime(false);
    p->disconnect(this);
    if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(1000);
    }
    p->deleteLater();
}

// The flag lets repeated calls through without effect, so each hold of the clock is matched by one
// release.
void SpeechEngineOpenJTalk::HoldTime(bool hold) {
    if (hold == holdingTime_) return;
    holdingTime_ = hold;
    if (hold)
        host_.Clock().HoldTime();
    else
        host_.Clock().ReleaseTime();
}

void SpeechEngineOpenJTalk::Stop() {
    EndProcess();
    pieces_.clear();
    next_ = 0;
    if (playing_) SoundDevice::StopSpeech();
    playing_ = false;
}

int32_t SpeechEngineOpenJTalk::Status() {
    // Pieces still to render count as speaking even if the sound has run dry between two of them.
    // playing_ is therefore cleared only after the last piece has been heard.
    if (process_ || next_ < pieces_.size()) return 1;
    if (playing_ && SoundDevice::SpeechPlaying()) return 1;
    playing_ = false;
    return 0;
}

void SpeechEngineOpenJTalk::ShowSettings(QWidget* owner, const QString& title) {
    SpeechEngineDialog::Edit(owner, title, settings);
}
