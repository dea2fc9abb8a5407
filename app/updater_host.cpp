#include "updater_host.h"

#include <QFile>

#include "common/elf_check.h"
#include "common/qt/library_path.h"

void UpdaterHost::BeginUpdate(const QString& manifestUrl) {
    const QString path = tallora::LibraryPathIn(folder_, QStringLiteral("Renewer"));
    if (!tallora::IsLoadableLibraryFile(QFile::encodeName(path).toStdString())) return;
    library_.setFileName(path);
    if (!library_.load()) return;
    auto begin = reinterpret_cast<TalloraBeginUpdateFn>(library_.resolve("BeginUpdate"));
    if (begin == nullptr) return;
    const QByteArray url = manifestUrl.toUtf8();
    begin(url.constData(), TALLORA_RENEWER_MODE_CHECK_AND_TELL);
}
