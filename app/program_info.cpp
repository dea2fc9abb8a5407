#include "program_info.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "common/qt/library_path.h"
#include "common/qt/resource_root.h"
#include "vendor_address.h"

#ifndef TALLORA_VERSION
#error "TALLORA_VERSION is set by app/CMakeLists.txt"
#endif

namespace tallora {

ProgramInfo CurrentProgramInfo() {
    ProgramInfo info;
    info.version = QStringLiteral(TALLORA_VERSION);
    info.resources = QDir::toNativeSeparators(ResourceRoot() + QStringLiteral("/Res"));
    info.libraries = QDir::toNativeSeparators(ThisProgram().libraries);
    // The standard calculator and the accounting panel keep their files in
    // the application data folder of this process (panels/numpane,
    // panels/ledgpane); the settings files of the program and the mortgage
    // panel lie together in the user scope's folder of the organisation "Tallora".
    info.data = QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tallora"),
                             QStringLiteral("Tallora"));
    info.config = QDir::toNativeSeparators(QFileInfo(settings.fileName()).absolutePath());
    info.manifest = UpdateManifestAddress();
    info.adPage = AdPageAddress();
    return info;
}

}  // namespace tallora
