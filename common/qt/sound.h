// Key and word sounds. The choice of file is fieldrules.h; this is the playing.
#pragma once

#include <QString>

namespace tallora {

// The seam for sound: one call with the full path of a WAV file, or "" when
// the file is missing (which must give silence). Production plays it
// asynchronously; tests record the paths.
class SoundSink {
  public:
    virtual ~SoundSink() = default;
    virtual void play(const QString& fullPath) = 0;
    // Gets a file ready so its first play starts at once. Optional.
    virtual void preload(const QString& fullPath) { (void)fullPath; }
};

// Replaces the process's sound sink (nullptr restores the production player).
// Returns the previous sink set by the caller, if any.
SoundSink* SetSoundSink(SoundSink* sink);

// Sound of one typed character: digits, the point (46) and backspace (8).
void PlayKeySound(unsigned char code);
// Sound of a word: "归零" and "清除" only; any other word plays nothing.
void PlayActionSound(const QString& word);

// Only value fields speak, so the audio (the library tallora_audio beside
// the program, its output and the sounds; without the library the program is
// silent) is prepared when the first value field is painted, just after that
// paint: neither the first paint nor the first key waits for it, and a run
// that stays on the hosted panels never loads it. The program turns this on
// at start; tests leave it off.
void PrepareAudioWithFirstField();
// Told by every value field when it paints.
void ValueFieldPainted();

}  // namespace tallora
