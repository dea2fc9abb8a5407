// The built Ledgpane library as the host uses it: loaded by its path, Init
// with the container's window handle, used, and UnInit leaving nothing behind.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLibrary>
#include <QPushButton>
#include <QTest>

#include "tallora_panel.h"

namespace {

TEST(LedgpaneLibrary, InitDrawsThePanelAndUnInitRemovesIt) {
    QLibrary library(QStringLiteral(LEDGPANE_LIBRARY_PATH));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto init = reinterpret_cast<TalloraPanelInitFn>(library.resolve("Init"));
    auto unInit = reinterpret_cast<TalloraPanelUnInitFn>(library.resolve("UnInit"));
    ASSERT_NE(init, nullptr);
    ASSERT_NE(unInit, nullptr);

    QWidget host;
    host.setFixedSize(553, 483);
    host.show();
    init(static_cast<intptr_t>(host.winId()));

    auto* panel = host.findChild<QWidget*>(QStringLiteral("Panel_Accounting"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &host);
    EXPECT_TRUE(panel->isVisible());
    for (const char* key : {"Digit(1)", "Add", "Digit(2)", "Equals"})
        QTest::mouseClick(host.findChild<QPushButton*>(QStringLiteral("Command_Accounting_") + key),
                          Qt::LeftButton);
    EXPECT_EQ(host.findChild<QLabel*>(QStringLiteral("Label_Accounting_Display"))->text(), "3");

    unInit();
    EXPECT_TRUE(host.findChildren<QObject*>().isEmpty());
    // A second UnInit has nothing left to release.
    unInit();
}

}  // namespace
