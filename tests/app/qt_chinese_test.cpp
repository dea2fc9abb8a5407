// Qt's own texts come in Simplified Chinese when Qt's translation is there,
// and the program still works in English when it is not. The missing case
// runs first: an installed translation stays for the rest of the program.
#include "app/qt_chinese.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "app/form_main.h"

namespace {

QString OkText() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tallora"), QStringLiteral("x"), QMessageBox::Ok);
    return box.button(QMessageBox::Ok)->text().remove(QLatin1Char('&'));
}

QStringList EditMenuTexts() {
    QLineEdit edit(QStringLiteral("12"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    return texts;
}

TEST(QtChinese, AMissingTranslationLeavesQtEnglishAndTheWindowStarts) {
    QTemporaryDir empty;
    EXPECT_FALSE(tallora::InstallQtChinese(*qApp, empty.path()));
    EXPECT_EQ(OkText(), QStringLiteral("OK"));
    Form_Main w;
    w.show();
    EXPECT_TRUE(w.isVisible());
}

TEST(QtChinese, LoadedFromQtsOwnFolder) {
    ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                              QStringLiteral("/qtbase_zh_CN.qm")))
        << "qt6-translations-l10n is not installed (scripts/install-deps.sh installs it)";
    EXPECT_TRUE(tallora::InstallQtChinese(*qApp));
    EXPECT_EQ(OkText(), QStringLiteral("确定"));
    const QStringList menu = EditMenuTexts();
    for (const char* want : {"复制", "粘贴", "全选"})
        EXPECT_TRUE(std::any_of(menu.begin(), menu.end(),
                                [&](const QString& t) { return t.startsWith(QString::fromUtf8(want)); }))
            << want << " not in " << qPrintable(menu.join(u'|'));
}

}  // namespace
