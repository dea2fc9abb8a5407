// The history kept across runs: a new store on the same folder reads what the
// last one wrote, newest first, capped; a damaged file is set aside.
#include "history_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tallora::numpane {
namespace {

StoredEntry Entry(int i) {
    return {QStringLiteral("%1 + 0 =").arg(i), QStringLiteral("%1").arg(i), QStringLiteral("%1").arg(i)};
}

class HistoryStoreTest : public ::testing::Test {
  protected:
    QString Path() const { return QDir(dir.path()).filePath(QString::fromLatin1(HistoryStore::kFileName)); }
    void WriteFile(const QByteArray& bytes) const {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

TEST_F(HistoryStoreTest, ANewStoreOnTheSameFolderRestoresNewestFirst) {
    {
        HistoryStore store(dir.path());
        EXPECT_TRUE(store.Entries().empty());
        ASSERT_TRUE(store.Add({"12 + 7 =", "19", "19"}));
        ASSERT_TRUE(
            store.Add({"1 ÷ 3 =", "0.3333333333333333", "0.3333333333333333333333333333333333333333"}));
        ASSERT_TRUE(store.Add({"9999999 × 1000 =", "9,999,999,000", "9999999000"}));
        // No explicit save: each entry is on disk as soon as it is added.
    }
    HistoryStore again(dir.path());
    ASSERT_EQ(again.Entries().size(), 3u);
    EXPECT_EQ(again.Entries()[0].result, "9,999,999,000");
    EXPECT_EQ(again.Entries()[1].value, "0.3333333333333333333333333333333333333333");
    EXPECT_EQ(again.Entries()[2].expression, "12 + 7 =");
    EXPECT_TRUE(again.SetAsidePath().isEmpty());
}

TEST_F(HistoryStoreTest, CappedTheOldestDropped) {
    {
        HistoryStore store(dir.path());
        for (int i = 1; i <= HistoryStore::kCap + 250; ++i) store.Add(Entry(i));
        ASSERT_EQ(store.Entries().size(), static_cast<std::size_t>(HistoryStore::kCap));
        EXPECT_EQ(store.Entries().front().result, QString::number(HistoryStore::kCap + 250));
        EXPECT_EQ(store.Entries().back().result, "251");
    }
    // The file never holds much more than the cap.
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const int lines = static_cast<int>(f.readAll().count('\n'));
    EXPECT_LE(lines, HistoryStore::kCap + HistoryStore::kCap / 10);
    HistoryStore again(dir.path());
    ASSERT_EQ(again.Entries().size(), static_cast<std::size_t>(HistoryStore::kCap));
    EXPECT_EQ(again.Entries().back().result, "251");
}

TEST_F(HistoryStoreTest, ClearEmptiesTheFile) {
    HistoryStore store(dir.path());
    store.Add(Entry(1));
    store.Clear();
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(QFile::exists(Path()));
    EXPECT_TRUE(HistoryStore(dir.path()).Entries().empty());
    store.Add(Entry(2));  // and goes on afterwards
    EXPECT_EQ(HistoryStore(dir.path()).Entries().size(), 1u);
}

TEST_F(HistoryStoreTest, DamagedFilesAreSetAsideAndTheHistoryStartsEmpty) {
    const QByteArray good = R"({"e":"1 + 1 =","r":"2","v":"2"})"
                            "\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"garbage", QByteArray("\x00\xff\x13garbage\n", 11)},
        {"truncated line", good + R"({"e":"2 + 2 =","r":"4)"},
        {"not an object", good + "[1,2]\n"},
        {"value no number", R"({"e":"x","r":"x","v":"abc"})"
                            "\n"},
        {"missing field", R"({"e":"1 + 1 =","r":"2"})"
                          "\n"},
    };
    for (const auto& r : rows) {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        WriteFile(r.bytes);
        HistoryStore store(dir.path());
        EXPECT_TRUE(store.Entries().empty()) << r.name;
        ASSERT_FALSE(store.SetAsidePath().isEmpty()) << r.name;
        EXPECT_TRUE(
            QFileInfo(store.SetAsidePath()).fileName().startsWith("numpane_history.jsonl.unreadable-"));
        QFile aside(store.SetAsidePath());
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << r.name;
        EXPECT_EQ(aside.readAll(), r.bytes) << r.name;  // kept as it was
        EXPECT_FALSE(QFile::exists(Path())) << r.name;
        EXPECT_TRUE(store.Add(Entry(1))) << r.name;
        EXPECT_EQ(HistoryStore(dir.path()).Entries().size(), 1u) << r.name;
    }
}

TEST_F(HistoryStoreTest, AFolderThatCannotBeMadeLosesNothingShown) {
    WriteFile("x");  // a file where the folder should be
    HistoryStore store(Path() + "/sub");
    EXPECT_FALSE(store.Add(Entry(1)));
    EXPECT_EQ(store.Entries().size(), 1u);  // the run still shows it
}

}  // namespace
}  // namespace tallora::numpane
