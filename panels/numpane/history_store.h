// The standard calculator's history kept across runs: one file in the user's
// data folder, one JSON line per finished calculation, appended (and handed
// to the system) as each one is added, so ending the program at any moment
// loses nothing already shown. Newest first, at most kCap entries; a file
// that cannot be read is set aside under a dated name and the history starts
// empty.
#pragma once

#include <QString>
#include <deque>

namespace tallora::numpane {

struct StoredEntry {
    QString expression;  // "12 + 7 ="
    QString result;      // as shown, "1,234.5"
    QString value;       // the exact number, "1234.5", for recall
};

// The folder the program keeps its data in (the user's application data folder).
QString DefaultDataFolder();

class HistoryStore {
  public:
    static constexpr int kCap = 1000;
    static constexpr const char* kFileName = "numpane_history.jsonl";

    // Reads the history kept in folder ("" keeps nothing on disk).
    explicit HistoryStore(QString folder);

    const std::deque<StoredEntry>& Entries() const { return entries_; }  // newest first
    // Keeps a new entry (dropping the oldest beyond kCap); false when the file could not be written.
    bool Add(const StoredEntry& entry);
    // Forgets every entry, in memory and on disk.
    void Clear();

    QString FilePath() const;
    // Where an unreadable file was moved at start ("" when none was).
    const QString& SetAsidePath() const { return setAside_; }

  private:
    void Load();
    bool Rewrite();

    QString folder_;
    std::deque<StoredEntry> entries_;
    int lines_ = 0;  // lines in the file, older ones beyond kCap included
    QString setAside_;
};

}  // namespace tallora::numpane
