#include "sound.h"

#include <QCoreApplication>
#include <QTimer>
#include <string>

#include "../fieldrules.h"
#include "private_library.h"
#include "resource_root.h"

namespace tallora {
namespace {

// A player that plays nothing: the audio library is missing or unusable.
class Silence final : public SoundSink {
  public:
    void play(const QString&) override {}
};

// The production player from the audio library, loaded on first need.
SoundSink* Production() {
    static SoundSink* player = []() -> SoundSink* {
        using Factory = SoundSink* (*)();
        PrivateLibrary library(QStringLiteral("tallora_audio"));
        if (library.load()) {
            if (auto make = library.resolve<Factory>("tallora_audio_player")) {
                if (SoundSink* p = make()) return p;
            }
        }
        static Silence silence;
        return &silence;
    }();
    return player;
}

SoundSink* g_sink = nullptr;

enum class AudioPlan { Off, OnFirstField, Asked };
AudioPlan g_audio = AudioPlan::Off;

SoundSink& Sink() { return g_sink ? *g_sink : *Production(); }

QString FullPath(const std::string& relative) {
    if (relative.empty()) return {};
    const std::string full = (ResourceRoot() + "/").toStdString() + relative;
    return QString::fromStdString(GetShortPath(full));
}

// Loads the audio library, creates the output and gets every sound a field
// or its buttons can play ready.
void PrepareAudio() {
    SoundSink& sink = Sink();
    for (unsigned char c : std::string("0123456789")) sink.preload(FullPath(KeySoundFile(c)));
    sink.preload(FullPath(KeySoundFile(kPoint)));
    sink.preload(FullPath(KeySoundFile(kBackspace)));
    sink.preload(FullPath(ActionSoundFile("归零")));
    sink.preload(FullPath(ActionSoundFile("清除")));
}

}  // namespace

SoundSink* SetSoundSink(SoundSink* sink) {
    SoundSink* old = g_sink;
    g_sink = sink;
    return old;
}

void PlayKeySound(unsigned char code) { Sink().play(FullPath(KeySoundFile(code))); }

void PlayActionSound(const QString& word) {
    const std::string file = ActionSoundFile(word.toStdString());
    if (file.empty()) return;
    Sink().play(FullPath(file));
}

void PrepareAudioWithFirstField() {
    if (g_audio == AudioPlan::Off) g_audio = AudioPlan::OnFirstField;
}

void ValueFieldPainted() {
    if (g_audio != AudioPlan::OnFirstField) return;
    g_audio = AudioPlan::Asked;
    // Queued: the paint finishes and reaches the screen first.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { PrepareAudio(); });
}

}  // namespace tallora
