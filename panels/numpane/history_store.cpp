#include "history_store.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <optional>

#include "common/exact/exact_decimal.h"

namespace tallora::numpane {

using panelkit::ReadResult;
using panelkit::SaveResult;

namespace {

QByteArray Line(const StoredEntry& e) {
    const QJsonObject o{
        {QStringLiteral("e"), e.expression}, {QStringLiteral("r"), e.result}, {QStringLiteral("v"), e.value}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<StoredEntry> Read(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue e = o.value(QStringLiteral("e")), r = o.value(QStringLiteral("r")),
                     v = o.value(QStringLiteral("v"));
    if (!e.isString() || !r.isString() || !v.isString()) return std::nullopt;
    if (!exact::Decimal::Parse(v.toString().toStdString())) return std::nullopt;
    return StoredEntry{e.toString(), r.toString(), v.toString()};
}

// What a history file holds.
struct Parsed {
    std::deque<StoredEntry> entries;  // newest first, at most kCap
    std::deque<QByteArray> lines;     // the same entries' lines as written, oldest first
    int count = 0;                    // entries in the file, older ones beyond kCap included
    bool damaged = false;             // a line before the last is no entry
    qsizetype brokenTail = -1;        // where the last line begins when it was cut short
    bool needsNewline = false;        // the last line has no line end
};

// cut: bytes are the end of a longer file, and the first line began before them.
Parsed Parse(const QByteArray& bytes, bool cut) {
    Parsed p;
    qsizetype pos = 0;
    if (cut) pos = bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n') + 1;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        const bool last = end < 0;
        if (last) end = bytes.size();
        if (end - pos > HistoryStore::kLineCap) {
            // Longer than any entry: skipped. The next line must not be added to its end.
            if (last) p.needsNewline = true;
            pos = end + 1;
            continue;
        }
        const QByteArray line = bytes.mid(pos, end - pos).trimmed();
        if (!line.isEmpty()) {
            if (const std::optional<StoredEntry> entry = Read(line)) {
                ++p.count;
                p.entries.push_front(*entry);
                p.lines.push_back(line);
                if (p.entries.size() > static_cast<std::size_t>(HistoryStore::kCap)) {
                    p.entries.pop_back();
                    p.lines.pop_front();
                }
                if (last) p.needsNewline = true;
            } else if (last) {
                // The program stopped while writing its last line: that line
                // is left out, the others stand.
                p.brokenTail = pos;
            } else {
                p.damaged = true;
                return p;
            }
        }
        pos = end + 1;
    }
    return p;
}

QByteArray Join(const std::deque<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines) out += line + '\n';
    return out;
}

}  // namespace

QString DefaultDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

HistoryStore::HistoryStore(QString folder) : folder_(std::move(folder)) { Load(); }

QString HistoryStore::FilePath() const {
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(QString::fromLatin1(kFileName));
}

void HistoryStore::PutAside(const QString& tag, const QString& why) {
    // Kept for whoever wants to look at it; the calculator starts afresh.
    setAside_ = panelkit::SetAside(FilePath(), tag);
    readProblem_ = why;
    // Never written over: until it can be moved, nothing is added to it.
    asidePending_ = setAside_.isEmpty();
    asideTag_ = tag;
}

void HistoryStore::Load() {
    if (folder_.isEmpty()) return;
    const ReadResult r = panelkit::ReadKeptTail(FilePath(), kReadCap);
    switch (r.status) {
        case ReadResult::Status::Missing:
            return;
        case ReadResult::Status::NotRegular:
        case ReadResult::Status::TooLarge:
            PutAside(QStringLiteral("unreadable"), r.reason);
            return;
        case ReadResult::Status::Failed:
            readProblem_ = r.reason;
            return;
        case ReadResult::Status::Ok:
            break;
    }
    Parsed p = Parse(r.bytes, r.cut);
    if (p.damaged) {
        PutAside(QStringLiteral("unreadable"), QStringLiteral("内容已损坏"));
        return;
    }
    entries_ = std::move(p.entries);
    lines_ = p.count;
    fileSize_ = r.size;
    const qint64 base = r.size - r.bytes.size();  // where the part read begins in the file
    brokenTail_ = p.brokenTail < 0 ? -1 : base + p.brokenTail;
    needsNewline_ = p.needsNewline;
    if (r.cut) {
        // Far longer than any history of ours: the whole file is set aside
        // and its newest entries go on as the history.
        setAside_ = panelkit::SetAside(FilePath(), QStringLiteral("toolarge"));
        readProblem_ = QStringLiteral("文件过大");
        if (setAside_.isEmpty()) {
            asidePending_ = true;
            asideTag_ = QStringLiteral("toolarge");
            return;
        }
        if (!panelkit::SaveWhole(FilePath(), Join(p.lines))) {
            // The entries shown are written with the next one.
            unsaved_ = static_cast<int>(entries_.size());
        }
        lines_ = static_cast<int>(p.lines.size()) - unsaved_;
        brokenTail_ = -1;
        needsNewline_ = false;
        return;
    }
    if (lines_ > kCap) Compact();
}

SaveResult HistoryStore::Add(const StoredEntry& entry) {
    if (held_) FinishClear();  // a new entry ends the chance to take the clearing back
    entries_.push_front(entry);
    unsaved_ = std::min(unsaved_ + 1, kCap);
    if (entries_.size() > static_cast<std::size_t>(kCap)) entries_.pop_back();
    if (folder_.isEmpty()) {
        unsaved_ = 0;
        return SaveResult::Done();
    }
    return Save();
}

SaveResult HistoryStore::Save() {
    if (SaveResult r = panelkit::MakeFolder(folder_); !r) return r;
    const QString path = FilePath();
    if (asidePending_) {
        setAside_ = panelkit::SetAside(path, asideTag_);
        if (setAside_.isEmpty()) return SaveResult::Failed(QStringLiteral("无法把无法读取的旧文件改名移开"));
        asidePending_ = false;
        lines_ = 0;
    }
    if (clearPending_) {
        if (SaveResult r = panelkit::RemoveKept(path); !r) return r;
        clearPending_ = false;
        lines_ = 0;
        brokenTail_ = -1;
        needsNewline_ = false;
    }
    if (brokenTail_ >= 0 || needsNewline_) {
        // Only when nobody wrote after it since it was read.
        if (QFileInfo(path).size() != fileSize_) {
            brokenTail_ = -1;
            needsNewline_ = false;
        } else if (brokenTail_ >= 0) {
            if (SaveResult r = panelkit::TruncateKept(path, brokenTail_); !r) return r;
            brokenTail_ = -1;
        }
    }
    QByteArray bytes = needsNewline_ ? QByteArray("\n") : QByteArray();
    for (int i = std::min(unsaved_, static_cast<int>(entries_.size())) - 1; i >= 0; --i)
        bytes += Line(entries_[static_cast<std::size_t>(i)]);
    if (SaveResult r = panelkit::AppendKept(path, bytes); !r) return r;
    needsNewline_ = false;
    lines_ += unsaved_;
    unsaved_ = 0;
    // Older lines pile up at the end of the file until a tenth more than the
    // cap; then the file is written anew with its newest kCap. A compaction
    // that fails costs nothing: every line is still there.
    if (lines_ > kCap + kCap / 10) Compact();
    return SaveResult::Done();
}

SaveResult HistoryStore::Compact() {
    // From the file, not from this run's entries: lines another program
    // added since are kept.
    const ReadResult r = panelkit::ReadKeptTail(FilePath(), kReadCap);
    if (r.status != ReadResult::Status::Ok || r.cut) return SaveResult::Failed(r.reason);
    const Parsed p = Parse(r.bytes, false);
    if (p.damaged) return SaveResult::Failed(QStringLiteral("内容已损坏"));
    SaveResult saved = panelkit::SaveWhole(FilePath(), Join(p.lines));
    if (saved) {
        lines_ = static_cast<int>(p.lines.size());
        brokenTail_ = -1;
        needsNewline_ = false;
    }
    return saved;
}

int HistoryStore::HoldClear() {
    if (held_) FinishClear();
    const int count = static_cast<int>(entries_.size());
    held_ = std::move(entries_);
    entries_.clear();
    return count;
}

void HistoryStore::UndoClear() {
    if (!held_) return;
    entries_ = std::move(*held_);
    held_.reset();
}

SaveResult HistoryStore::FinishClear() {
    if (held_) {
        std::deque<StoredEntry>().swap(*held_);  // the memory goes too
        held_.reset();
    }
    unsaved_ = 0;
    if (folder_.isEmpty()) return SaveResult::Done();
    clearPending_ = true;
    if (SaveResult r = panelkit::RemoveKept(FilePath()); !r) return r;  // tried again with the next entry
    clearPending_ = false;
    lines_ = 0;
    brokenTail_ = -1;
    needsNewline_ = false;
    return SaveResult::Done();
}

SaveResult HistoryStore::Clear() {
    HoldClear();
    return FinishClear();
}

}  // namespace tallora::numpane
