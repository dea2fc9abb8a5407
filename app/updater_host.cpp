#include "updater_host.h"

UpdaterHost::UpdaterHost() : library_(QStringLiteral("Renewer")) {}

void UpdaterHost::BeginUpdate(const QString& manifestUrl) {
    if (!library_.load()) return;
    auto begin = library_.resolve<TalloraBeginUpdateFn>("BeginUpdate");
    if (begin == nullptr) return;
    const QByteArray url = manifestUrl.toUtf8();
    begin(url.constData(), TALLORA_RENEWER_MODE_CHECK_AND_TELL);
}
