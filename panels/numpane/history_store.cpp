#include "history_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>

#include "exact_decimal.h"

namespace tallora::numpane {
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

}  // namespace

QString DefaultDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

HistoryStore::HistoryStore(QString folder) : folder_(std::move(folder)) { Load(); }

QString HistoryStore::FilePath() const {
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(QString::fromLatin1(kFileName));
}

void HistoryStore::Load() {
    if (folder_.isEmpty()) return;
    QFile file(FilePath());
    if (!file.exists()) return;
    bool ok = file.open(QIODevice::ReadOnly);
    std::deque<StoredEntry> read;
    int lines = 0;
    while (ok && !file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty()) continue;
        const std::optional<StoredEntry> entry = Read(line);
        if (!entry) {
            ok = false;
            break;
        }
        ++lines;
        read.push_front(*entry);
        if (read.size() > static_cast<std::size_t>(kCap)) read.pop_back();
    }
    file.close();
    if (!ok) {
        // Kept for whoever wants to look at it; the calculator starts afresh.
        setAside_ = FilePath() + QStringLiteral(".unreadable-") +
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (!QFile::rename(FilePath(), setAside_)) {
            QFile::remove(FilePath());
            setAside_.clear();
        }
        return;
    }
    entries_ = std::move(read);
    lines_ = lines;
    if (lines_ > kCap) Rewrite();
}

bool HistoryStore::Add(const StoredEntry& entry) {
    entries_.push_front(entry);
    if (entries_.size() > static_cast<std::size_t>(kCap)) entries_.pop_back();
    if (folder_.isEmpty()) return true;
    // Older lines pile up at the end of the file until a tenth more than the
    // cap; then the file is written anew with the newest kCap.
    if (lines_ + 1 > kCap + kCap / 10) return Rewrite();
    if (!QDir().mkpath(folder_)) return false;
    QFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray line = Line(entry);
    const bool written = file.write(line) == line.size();
    file.close();  // hands the line to the system at once
    if (written) ++lines_;
    return written;
}

bool HistoryStore::Rewrite() {
    if (!QDir().mkpath(folder_)) return false;
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) file.write(Line(*it));
    if (!file.commit()) return false;
    lines_ = static_cast<int>(entries_.size());
    return true;
}

void HistoryStore::Clear() {
    std::deque<StoredEntry>().swap(entries_);  // the memory goes too
    lines_ = 0;
    if (!folder_.isEmpty()) QFile::remove(FilePath());
}

}  // namespace tallora::numpane
