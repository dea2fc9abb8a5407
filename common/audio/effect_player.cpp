// The audio output, in a library of its own: Qt Multimedia and the sound
// system it pulls in are loaded only when the program prepares its audio,
// just after the window is shown, so they never delay the start.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <vector>

#include "common/qt/sound.h"

namespace {

// Plays WAV files with QSoundEffect. Each file keeps a few effects so a new
// key never cuts off the sound of the previous one; a missing file or a
// machine without audio output simply stays silent.
class EffectPlayer final : public tallora::SoundSink {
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

    void preload(const QString& fullPath) override {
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

}  // namespace

#if defined(_WIN32)
#define TALLORA_AUDIO_EXPORT __declspec(dllexport)
#else
#define TALLORA_AUDIO_EXPORT __attribute__((visibility("default")))
#endif

// The player, alive for the rest of the run.
extern "C" TALLORA_AUDIO_EXPORT tallora::SoundSink* tallora_audio_player() {
    static EffectPlayer* player = new EffectPlayer;
    return player;
}
