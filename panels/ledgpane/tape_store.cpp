#include "panels/ledgpane/tape_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include "panels/ledgpane/ledger_engine.h"

namespace tallora::ledgpane {
namespace {

constexpr int kVersion = 1;

QString S(const std::string& s) { return QString::fromStdString(s); }

std::optional<int> IntIn(const QJsonValue& v, int last) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    const int i = static_cast<int>(d);
    if (i != d || i < 0 || i > last) return std::nullopt;
    return i;
}

}  // namespace

QByteArray StepsToJson(const std::vector<Step>& steps) {
    QJsonArray list;
    for (const Step& s : steps) {
        QJsonObject o{{QStringLiteral("key"), static_cast<int>(s.key)},
                      {QStringLiteral("source"), static_cast<int>(s.operand.source)},
                      {QStringLiteral("decimals"), static_cast<int>(s.settings.decimals)},
                      {QStringLiteral("rounding"), static_cast<int>(s.settings.rounding)},
                      {QStringLiteral("tax"), S(s.settings.taxRate.ToString())}};
        if (s.operand.source == Operand::Source::Typed) o.insert(QStringLiteral("number"), S(s.operand.text));
        list.append(o);
    }
    const QJsonObject root{{QStringLiteral("version"), kVersion}, {QStringLiteral("steps"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<std::vector<Step>> StepsFromJson(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("version")).toInt(-1) != kVersion) return std::nullopt;
    const QJsonValue list = root.value(QStringLiteral("steps"));
    if (!list.isArray()) return std::nullopt;
    std::vector<Step> steps;
    for (const QJsonValue& item : list.toArray()) {
        if (!item.isObject()) return std::nullopt;
        const QJsonObject o = item.toObject();
        const auto key = IntIn(o.value(QStringLiteral("key")), static_cast<int>(Key::GrandTotal));
        const auto source =
            IntIn(o.value(QStringLiteral("source")), static_cast<int>(Operand::Source::GrandTotal));
        const auto decimals =
            IntIn(o.value(QStringLiteral("decimals")), static_cast<int>(DecimalSetting::AddMode));
        const auto rounding = IntIn(o.value(QStringLiteral("rounding")), static_cast<int>(Rounding::Down));
        const QJsonValue tax = o.value(QStringLiteral("tax"));
        if (!key || !source || !decimals || !rounding || !tax.isString()) return std::nullopt;
        Step s;
        s.key = static_cast<Key>(*key);
        // Only operation keys make steps; a digit here is no tape of ours.
        if (!MakesStep(Machine{}, s.key, true) && s.key != Key::ClearAll) return std::nullopt;
        s.settings.decimals = static_cast<DecimalSetting>(*decimals);
        s.settings.rounding = static_cast<Rounding>(*rounding);
        const std::string rate = TidyTypedNumber(tax.toString().toStdString());
        if (rate.empty() || *Decimal::Parse(rate) > Decimal(100)) return std::nullopt;
        s.settings.taxRate = *Decimal::Parse(rate);
        s.operand.source = static_cast<Operand::Source>(*source);
        if (s.operand.source == Operand::Source::Typed) {
            const QJsonValue number = o.value(QStringLiteral("number"));
            const std::string text = number.isString() ? number.toString().toStdString() : std::string();
            // As typed: "2.40" stays "2.40".
            if (text.empty() || TidyTypedNumber(text) != text) return std::nullopt;
            s.operand.text = text;
            s.operand.value = *Decimal::Parse(text);
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

QString LedgerDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

TapeStore::TapeStore(QString folder) : folder_(std::move(folder)) {}

QString TapeStore::FilePath() const {
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(QString::fromLatin1(kFileName));
}

std::vector<Step> TapeStore::Load() {
    if (folder_.isEmpty() || !QFile::exists(FilePath())) return {};
    QFile file(FilePath());
    std::optional<std::vector<Step>> steps;
    if (file.open(QIODevice::ReadOnly)) steps = StepsFromJson(file.readAll());
    file.close();
    if (steps) return *steps;
    setAside_ = FilePath() + QStringLiteral(".unreadable-") +
                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(FilePath(), setAside_)) {
        QFile::remove(FilePath());
        setAside_.clear();
    }
    return {};
}

bool TapeStore::Save(const std::vector<Step>& steps) {
    if (folder_.isEmpty()) return true;
    if (!QDir().mkpath(folder_)) return false;
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(StepsToJson(steps));
    return file.commit();
}

}  // namespace tallora::ledgpane
