#include "library_path.h"

#include <QCoreApplication>
#include <QDir>

namespace tallora {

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
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir(dir).absoluteFilePath(LibraryFileName(baseName));
}

}  // namespace tallora
