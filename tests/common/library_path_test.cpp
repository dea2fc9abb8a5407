// Where the program finds its libraries and Res/: from its executable's folder only.
#include "common/qt/library_path.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/qt/resource_root.h"

namespace {

struct Layout {
    const char* name;
    const char* exeDir;         // inside the temporary folder
    const char* makeDir;        // made before the look-up ("" for none)
    const char* libraries;      // expected, inside the temporary folder
    const char* resourceRoot;   // expected, inside the temporary folder
    const char* makeFile = "";  // a plain file made before the look-up ("" for none)
};

TEST(ProgramFolders, BuildTreeAndInstalledTree) {
    const Layout layouts[] = {
        {"build tree: Res beside the executable", "build/bin", "build/bin/Res", "build/bin", "build/bin"},
        {"installed tree", "usr/bin", "usr/share/tallora/Res", "usr/lib/tallora", "usr/share/tallora"},
        // Nothing there at all: the installed places, which then hold nothing.
        {"empty prefix", "opt/x/bin", "", "opt/x/lib/tallora", "opt/x/share/tallora"},
        // A file named Res is not the build tree's folder.
        {"Res is a file", "p/bin", "", "p/lib/tallora", "p/share/tallora", "p/bin/Res"},
    };
    for (const Layout& l : layouts) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QDir base(root.path());
        ASSERT_TRUE(base.mkpath(QString::fromUtf8(l.exeDir)));
        if (*l.makeDir) {
            ASSERT_TRUE(base.mkpath(QString::fromUtf8(l.makeDir)));
        }
        if (*l.makeFile) {
            QFile f(base.filePath(QString::fromUtf8(l.makeFile)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const tallora::ProgramFolders got = tallora::FoldersFor(base.filePath(QString::fromUtf8(l.exeDir)));
        EXPECT_EQ(got.libraries, base.filePath(QString::fromUtf8(l.libraries))) << l.name;
        EXPECT_EQ(got.resourceRoot, base.filePath(QString::fromUtf8(l.resourceRoot))) << l.name;
    }
}

// The working folder has no say: a Res/ and libraries there are never used.
TEST(ProgramFolders, WorkingFolderIsIgnored) {
    QTemporaryDir decoy;
    ASSERT_TRUE(QDir(decoy.path()).mkpath(QStringLiteral("Res/Sound")));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(decoy.path()));
    const tallora::ProgramFolders here = tallora::FoldersFor(QCoreApplication::applicationDirPath());
    EXPECT_EQ(tallora::ResourceRoot(), here.resourceRoot);
    EXPECT_NE(tallora::ResourceRoot(), QDir(decoy.path()).absolutePath());
    EXPECT_FALSE(tallora::LibraryPathIn(QString(), QStringLiteral("Numpane")).startsWith(decoy.path()));
    EXPECT_EQ(tallora::LibraryPathIn(QString(), QStringLiteral("Numpane")),
              QDir(here.libraries).filePath(tallora::LibraryFileName(QStringLiteral("Numpane"))));
    QDir::setCurrent(before);
}

}  // namespace
