// Damaged panel, updater and banner libraries, as a failed or interrupted copy
// leaves them: each gives the panel's grey note (or no update check, or an
// empty banner strip) and the program goes on; none is ever called, and none
// takes the program down.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>

#include "app/banner_host.h"
#include "app/panel_host.h"
#include "app/updater_host.h"
#include "record.h"

namespace {

QString Full(const char* base) {
    return QDir(QStringLiteral(TEST_PANELS_FULL))
        .filePath(QStringLiteral(LIB_PREFIX) + QLatin1String(base) + QStringLiteral(LIB_SUFFIX));
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Random(int n) {
    QByteArray b(n, '\0');
    unsigned x = 777;
    for (char& c : b) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
    return b;
}

// Lays the library file `name` in `dir` the way the case wants it.
struct Damage {
    const char* name;
    std::function<void(const QString& file, const QString& wholeLibrary)> lay;
    bool loads;
};

void Write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const Damage kDamages[] = {
    {"Whole", [](const QString& f, const QString& lib) { QFile::copy(lib, f); }, true},
    {"Missing", [](const QString&, const QString&) {}, false},
    {"Empty", [](const QString& f, const QString&) { Write(f, {}); }, false},
    {"RandomBytes", [](const QString& f, const QString&) { Write(f, Random(64 * 1024)); }, false},
    // An interrupted copy: the ELF headers are whole, the segments are not.
    {"First4096Bytes", [](const QString& f, const QString& lib) { Write(f, Bytes(lib).left(4096)); }, false},
    {"Folder", [](const QString& f, const QString&) { QDir().mkpath(f); }, false},
};

class DamagedLibrary : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedLibrary, PanelShowsItsNoteOrLoads) {
    const Damage& d = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    d.lay(dir.filePath(QStringLiteral(LIB_PREFIX "Numpane" LIB_SUFFIX)), Full("Numpane"));
    TestRecordTake();

    QWidget container;
    container.setAccessibleName(QStringLiteral("普通计算"));
    container.resize(553, 483);
    PanelHost host(QStringLiteral("Numpane"));
    host.setFolder(dir.path());
    host.Init(&container);

    EXPECT_EQ(host.isLoaded(), d.loads);
    auto* note = container.findChild<QLabel*>(QStringLiteral("Label_PanelMissing"));
    if (d.loads) {
        EXPECT_EQ(note, nullptr);
        ASSERT_EQ(TestRecordTake().size(), 1u);
        host.UnInit();
    } else {
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), PanelHost::MissingNote(QStringLiteral("普通计算"),
                                                       QStringLiteral(LIB_PREFIX "Numpane" LIB_SUFFIX)));
        EXPECT_TRUE(TestRecordTake().empty());
    }
}

TEST_P(DamagedLibrary, UpdaterIsCalledOnlyWhenWhole) {
    const Damage& d = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    d.lay(dir.filePath(QStringLiteral(LIB_PREFIX "Renewer" LIB_SUFFIX)), Full("Renewer"));
    TestRecordTake();

    UpdaterHost host;
    host.setFolder(dir.path());
    host.BeginUpdate(QStringLiteral("https://www.example.com/softs/tallora/update.txt"));
    const auto calls = TestRecordTake();
    EXPECT_EQ(calls.size(), d.loads ? 1u : 0u);
}

TEST_P(DamagedLibrary, BannerIsOpenedOnlyWhenWhole) {
    const Damage& d = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    d.lay(dir.filePath(QStringLiteral(LIB_PREFIX "tallora_banner" LIB_SUFFIX)),
          QStringLiteral(BANNER_LIBRARY));

    BannerHost host;
    host.resize(695, 59);
    host.setFolder(dir.path());
    host.Open();  // no address: the banner is made, nothing is fetched
    EXPECT_EQ(host.view() != nullptr, d.loads);
    EXPECT_EQ(host.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), d.loads ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedLibrary, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A library that is whole but lacks Init is never called either.
TEST(DamagedLibraryExports, LibraryWithoutInit) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(Full("Renewer"), dir.filePath(QStringLiteral(LIB_PREFIX "Numpane" LIB_SUFFIX))));
    QWidget container;
    PanelHost host(QStringLiteral("Numpane"));
    host.setFolder(dir.path());
    host.Init(&container);
    EXPECT_FALSE(host.isLoaded());
    EXPECT_NE(container.findChild<QLabel*>(QStringLiteral("Label_PanelMissing")), nullptr);
}

}  // namespace
