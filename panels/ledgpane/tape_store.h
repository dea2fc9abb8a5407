// The accounting tape kept across runs: the recorded steps (each key, its
// number and the settings it was made with) in one file of the user's data
// folder, written to a temporary file and renamed over the old one after
// every change, so a crash or a power cut loses at most the step being
// written. The tape, GT and item count are the steps replayed. A file that
// cannot be read is set aside under a dated name and the tape starts empty.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "panels/ledgpane/ledger_machine.h"

namespace tallora::ledgpane {

// The folder the program keeps its data in (the user's application data folder).
QString LedgerDataFolder();

QByteArray StepsToJson(const std::vector<Step>& steps);
// The steps of a saved tape; nothing when the text is not one.
std::optional<std::vector<Step>> StepsFromJson(const QByteArray& json);

class TapeStore {
  public:
    static constexpr const char* kFileName = "ledgpane_tape.json";

    // folder "" keeps nothing on disk.
    explicit TapeStore(QString folder);

    // The steps saved by the last run (empty when there were none).
    std::vector<Step> Load();
    bool Save(const std::vector<Step>& steps);

    QString FilePath() const;
    const QString& SetAsidePath() const { return setAside_; }

  private:
    QString folder_;
    QString setAside_;
};

}  // namespace tallora::ledgpane
