#include "private_library.h"

#include <QFile>

#include "../elf_check.h"
#include "library_path.h"

namespace tallora {

PrivateLibrary::PrivateLibrary(QString baseName) : baseName_(std::move(baseName)) {}

QString PrivateLibrary::fileName() const { return LibraryFileName(baseName_); }

QString PrivateLibrary::path() const { return LibraryPathIn(folder_, baseName_); }

bool PrivateLibrary::load() {
    const QString file = path();
    // Only this file: an absolute path keeps the loader off the system's search path.
    if (!IsLoadableLibraryFile(QFile::encodeName(file).toStdString())) {
        failure_ = Failure::NotWhole;
        why_ = QStringLiteral("不是完整的共享库 / not a whole shared library");
        return false;
    }
    library_.setFileName(file);
    if (!library_.load()) {
        failure_ = Failure::NotLoaded;
        why_ = library_.errorString();
        return false;
    }
    return true;
}

QFunctionPointer PrivateLibrary::resolveSymbol(const char* symbol) {
    const QFunctionPointer found = library_.isLoaded() ? library_.resolve(symbol) : nullptr;
    if (found == nullptr && failure_ == Failure::None) {
        failure_ = Failure::NoExport;
        why_ = QStringLiteral("缺少 / no ") + QLatin1String(symbol);
    }
    return found;
}

}  // namespace tallora
