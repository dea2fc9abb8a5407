#include "library_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tallora {

ProgramFolders FoldersFor(const QString& exeDir) {
    const QDir exe(exeDir);
    if (QFileInfo(exe.filePath(QStringLiteral("Res"))).isDir())
        return {exe.absolutePath(), exe.absolutePath()};
    return {QDir::cleanPath(exe.absoluteFilePath(QString::fromLatin1(kInstalledLibraryDir))),
            QDir::cleanPath(exe.absoluteFilePath(QString::fromLatin1(kInstalledDataDir)))};
}

const ProgramFolders& ThisProgram() {
    // The executable does not move while it runs: look once.
    static const ProgramFolders folders = FoldersFor(QCoreApplication::applicationDirPath());
    return folders;
}

QString LibraryFileName(const QString& baseName) {
#if defined(Q_OS_WIN)
    return baseName + QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("lib") + baseName + QStringLiteral(".dylib");
#else
    return QStringLiteral("lib") + baseName + QStringLiteral(".so");
#endif
}

namespace {

// The folder asked for, or the program's library folder.
QDir LibraryFolder(const QString& folder) {
    return QDir(folder.isEmpty() ? ThisProgram().libraries : folder);
}

}  // namespace

QString LibraryPathIn(const QString& folder, const QString& baseName) {
    return LibraryFolder(folder).absoluteFilePath(LibraryFileName(baseName));
}

QString HelperPathIn(const QString& folder, const QString& baseName) {
#if defined(Q_OS_WIN)
    return LibraryFolder(folder).absoluteFilePath(baseName + QStringLiteral(".exe"));
#else
    return LibraryFolder(folder).absoluteFilePath(baseName);
#endif
}

}  // namespace tallora
