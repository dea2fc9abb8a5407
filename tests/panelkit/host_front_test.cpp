// The one "is my host in front" rule of the panels, over the stackings the
// host makes: pages on top of one another, raised, hidden, or beside.
#include "panels/kit/host_front.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "panels/kit/save_file.h"

namespace tallora::panelkit {
namespace {

class Stack : public ::testing::Test {
  protected:
    Stack() {
        window.resize(700, 600);
        for (QWidget*& page : pages) {
            page = new QWidget(&window);
            page->setGeometry(130, 74, 553, 483);
        }
    }
    QWidget window;
    QWidget* pages[3] = {};
};

TEST_F(Stack, TheLastRaisedPageIsInFront) {
    for (int raised = 0; raised < 3; ++raised) {
        pages[raised]->raise();
        for (int p = 0; p < 3; ++p) EXPECT_EQ(HostInFront(pages[p]), p == raised) << raised << " " << p;
    }
}

TEST_F(Stack, TheRuleHoldsBeforeTheWindowIsShown) {
    ASSERT_FALSE(window.isVisible());
    pages[0]->raise();
    EXPECT_TRUE(HostInFront(pages[0]));
    EXPECT_FALSE(HostInFront(pages[2]));
}

TEST_F(Stack, HiddenPagesAndPagesBesideDoNotCover) {
    pages[0]->raise();
    pages[0]->hide();
    EXPECT_TRUE(HostInFront(pages[2]));  // only the hidden page lies above it
    pages[0]->show();
    pages[0]->setGeometry(0, 0, 100, 50);  // moved aside: it no longer covers the others
    EXPECT_TRUE(HostInFront(pages[2]));
    EXPECT_TRUE(HostInFront(pages[0]));
}

TEST_F(Stack, TopLevelHostsAndWindowsOfTheirOwnAreNoCover) {
    EXPECT_TRUE(HostInFront(&window));
    auto* dialog = new QWidget(&window, Qt::Window);
    dialog->setGeometry(130, 74, 553, 483);
    pages[2]->raise();
    dialog->raise();
    EXPECT_TRUE(HostInFront(pages[2]));
}

TEST(SaveFile, WritesTheWholeFileOrNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("纸带.csv"));
    ASSERT_TRUE(SaveFile(path, "first"));
    ASSERT_TRUE(SaveFile(path, "12,+,12\r\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("12,+,12\r\n"));
    EXPECT_FALSE(SaveFile(dir.filePath(QStringLiteral("no-such-folder/x.csv")), "x"));
}

}  // namespace
}  // namespace tallora::panelkit
