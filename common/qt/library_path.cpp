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

QString LibraryPathIn(const QString& folder, const QString& baseName) {
    const QString dir = folder.isEmpty() ? ThisProgram().libraries : folder;
    return QDir(dir).absoluteFilePath(LibraryFileName(baseName));
}

QString HelperPathIn(const QString& folder, const QString& baseName) {
    const QString dir = folder.isEmpty() ? ThisProgram().libraries : folder;
#if defined(Q_OS_WIN)
    return QDir(dir).absoluteFilePath(baseName + QStringLiteral(".exe"));
#else
    return QDir(dir).absoluteFilePath(baseName);
#endif
}

}  // namespace tallora
