/*
 * Speaks a text by running open_jtalk as a child process and playing the WAV file it writes. Speak
 * ends earlier speech, starts the process and returns without waiting for the rendering; the
 * process's signals later lead to Finished, which starts playback. process_ marks the one
 * rendering that still counts and playing_ a playback that was started, and Status reports 1 while
 * either is busy. The signals need a running Qt event loop.
 */
#include "sound/SpeechEngineOpenJTalk.h"

#include "sound/SpeechEngineDialog.h"
#include "sound/mdlSndAPI.h"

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
        // The iterator promises no order, so with several other voices installed any of them may
        // be taken.
        if (!it.hasNext()) return std::nullopt;
        v.voice = it.next();
    }
    return v;
}

SpeechEngineOpenJTalk::SpeechEngineOpenJTalk(Voice voice) : voice_(std::move(voice)) {
    play = [](const QString& wav, int volume) { return mdlSndAPI::PlaySpeech(wav, volume); };
}

SpeechEngineOpenJTalk::~SpeechEngineOpenJTalk() {
    // Runs before the members are destroyed, so the process is dealt with before dir_ removes its
    // folder.
    Stop();
}

QStringList SpeechEngineOpenJTalk::Arguments(const Voice& voice, const SpeechSettings& settings,
                                             const QString& wavPath) {
    // Speed is a percentage held to 50 to 200: 150 gives "1.50", 20 gives "0.50" and 300 gives
    // "2.00".
    const double rate = std::clamp(settings.speed, 50, 200) / 100.0;
    return {QStringLiteral("-x"),  voice.dictionary,
            QStringLiteral("-m"),  voice.voice,
            QStringLiteral("-r"),  QString::number(rate, 'f', 2),
            QStringLiteral("-ow"), wavPath};
}

void SpeechEngineOpenJTalk::Speak(const QString& text) {
    Stop();
    // Without a temporary folder nothing is rendered, and Status gives 0 after the Stop above.
    if (!dir_.isValid()) return;
    if (!lastWav_.isEmpty()) QFile::remove(lastWav_);
    // A new file for each rendering, so a killed one can never write into the next.
    const QString wav = dir_.filePath(QStringLiteral("speech%1.wav").arg(++serial_));
    lastWav_ = wav;
    auto* p = new QProcess(this);
    // Set before start(), because Finished ignores any process other than process_.
    process_ = p;
    p->setProgram(voice_.program);
    p->setArguments(Arguments(voice_, settings, wav));
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    connect(p, &QProcess::finished, this, [this, p, wav](int code, QProcess::ExitStatus status) {
        Finished(p, wav, status == QProcess::NormalExit && code == 0);
    });
    // A process that fails to start never emits finished, so that case is handled here. A crash
    // emits both signals and is left to the one above, which keeps Finished to one call.
    connect(p, &QProcess::errorOccurred, this, [this, p, wav](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) Finished(p, wav, false);
    });
    p->start(QIODevice::ReadWrite);
    // The text goes on standard input, never through a shell.
    if (p->state() != QProcess::NotRunning) {
        p->write(text.toUtf8());
        p->write("\n");
        // Closes once the pending text is written, which gives the program its end of input.
        p->closeWriteChannel();
    }
}

void SpeechEngineOpenJTalk::Finished(QProcess* p, const QString& wav, bool ok) {
    if (p != process_) return; // a rendering that was stopped
    process_ = nullptr;
    p->deleteLater();
    // A clean exit with an empty or absent file plays nothing. If play returns false, playing_
    // stays false and Status goes back to 0.
    if (ok && QFileInfo(wav).size() > 0 && play) playing_ = play(wav, settings.volume);
}

void SpeechEngineOpenJTalk::EndProcess() {
    QProcess* p = process_;
    if (!p) return;
    // Cleared and disconnected before the kill, so that the finished signal raised during the wait
    // cannot reach Finished and start playback. The wait is limited to one second.
    process_ = nullptr;
    p->disconnect(this);
    if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(1000);
    }
    p->deleteLater();
}

void SpeechEngineOpenJTalk::Stop() {
    EndProcess();
    if (playing_) mdlSndAPI::StopSpeech();
    playing_ = false;
}

int32_t SpeechEngineOpenJTalk::Status() {
    if (process_) return 1;
    if (playing_ && mdlSndAPI::SpeechPlaying()) return 1;
    // Playback that ended by itself is noticed only here; clearing the flag keeps a later Stop
    // from calling StopSpeech for it.
    playing_ = false;
    return 0;
}

void SpeechEngineOpenJTalk::ShowSettings(QWidget* owner, const QString& title) {
    SpeechEngineDialog::Edit(owner, title, settings);
}
