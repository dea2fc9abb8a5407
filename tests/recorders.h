// Test stand-ins for the sound and message seams: they record what the
// program would have played or shown. Install one per test with the RAII types.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/qt/message.h"
#include "common/qt/sound.h"

namespace tallora::testing {

class SoundRecorder : public SoundSink {
  public:
    SoundRecorder() { old_ = SetSoundSink(this); }
    ~SoundRecorder() override { SetSoundSink(old_); }
    void play(const QString& fullPath) override { played.push_back(fullPath); }
    void preload(const QString& fullPath) override {
        preloaded.push_back(fullPath);
        if (onPreload) onPreload();
    }
    // The file names (without folder) of the sounds played, "" for silence.
    QStringList names() const {
        QStringList out;
        for (const QString& p : played) out << p.section(QLatin1Char('/'), -1);
        return out;
    }
    QStringList played;
    QStringList preloaded;
    std::function<void()> onPreload;

  private:
    SoundSink* old_;
};

class MessageRecorder {
  public:
    MessageRecorder() {
        old_ = SetMessageSink([this](const QString& t) { messages << t; });
    }
    ~MessageRecorder() { SetMessageSink(old_); }
    QStringList messages;

  private:
    MessageSink old_;
};

}  // namespace tallora::testing
