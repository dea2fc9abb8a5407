// Qt's own texts in Simplified Chinese: the buttons of message boxes (确定),
// file dialogs and the edit menus of fields (复制, 全选, 粘贴).
#pragma once

#include <QString>

class QCoreApplication;

namespace tallora {

// Installs Qt's Simplified-Chinese base translation from folder (by default
// Qt's own translations folder) into app. Only that one file is read. False
// when it is missing or unreadable: Qt's texts then stay in English and the
// program goes on.
bool InstallQtChinese(QCoreApplication& app, const QString& folder = QString());

}  // namespace tallora
