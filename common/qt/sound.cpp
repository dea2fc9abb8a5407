#include "sound.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <vector>

#include "../fieldrules.h"

namespace tallora {
namespace {

// Plays WAV files with QSoundEffect. Each file keeps a few effects so a new
// key never cuts off the sound of the previous one; a missing file or a
// machine without audio output simply stays silent.
class EffectPlayer final : public SoundSink {
public:
    void play(const QString& fullPath) override {
        if (fullPath.isEmpty() || !hasOutput()) return;
        auto& pool = pools_[fullPath];
        for (QSoundEffect* e : pool) {
            if (!e->isPlaying()) {
                e->play();
                return;
            }
        }
        if (pool.size() >= kMaxVoices) {
            pool.front()->play();  // all voices busy: restart the oldest
            return;
        }
        QSoundEffect* e = load(fullPath);
        pool.push_back(e);
        e->play();
    }

    void preload(const QString& fullPath) {
        if (fullPath.isEmpty() || !hasOutput()) return;
        auto& pool = pools_[fullPath];
        if (pool.empty()) pool.push_back(load(fullPath));
    }

private:
    static constexpr size_t kMaxVoices = 4;

    // A machine without an audio output stays silent (asked once per run).
    bool hasOutput() {
        if (hasOutput_ < 0) hasOutput_ = QMediaDevices::defaultAudioOutput().isNull() ? 0 : 1;
        return hasOutput_ == 1;
    }
    int hasOutput_ = -1;

    QSoundEffect* load(const QString& fullPath) {
        auto* e = new QSoundEffect(QCoreApplication::instance());
        e->setSource(QUrl::fromLocalFile(fullPath));
        return e;
    }

    QHash<QString, std::vector<QSoundEffect*>> pools_;
};

EffectPlayer* Production() {
    static EffectPlayer* player = new EffectPlayer;  // lives for the whole run
    return player;
}

SoundSink* g_sink = nullptr;
QString g_root;

SoundSink& Sink() { return g_sink ? *g_sink : *Production(); }

QString FullPath(const std::string& relative) {
    if (relative.empty()) return {};
    const std::string full = (ResourceRoot() + "/").toStdString() + relative;
    return QString::fromStdString(GetShortPath(full));
}

}  // namespace

SoundSink* SetSoundSink(SoundSink* sink) {
    SoundSink* old = g_sink;
    g_sink = sink;
    return old;
}

QString ResourceRoot() {
    if (!g_root.isEmpty()) return g_root;
    return QCoreApplication::applicationDirPath();
}

void SetResourceRoot(const QString& folder) { g_root = folder; }

void PlayKeySound(unsigned char code) { Sink().play(FullPath(KeySoundFile(code))); }

void PlayActionSound(const QString& word) {
    const std::string file = ActionSoundFile(word.toStdString());
    if (file.empty()) return;
    Sink().play(FullPath(file));
}

void PrepareAudio() {
    if (g_sink) return;
    for (unsigned char c : std::string("0123456789")) Production()->preload(FullPath(KeySoundFile(c)));
    Production()->preload(FullPath(KeySoundFile(kPoint)));
    Production()->preload(FullPath(KeySoundFile(kBackspace)));
    Production()->preload(FullPath(ActionSoundFile("归零")));
    Production()->preload(FullPath(ActionSoundFile("清除")));
}

}  // namespace tallora
