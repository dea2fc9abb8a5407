// The standard calculator's history in the panel: a save that fails is told
// in one quiet notice while the list keeps its entries, and 清除历史 can be
// taken back until the bar lapses.
#include "normal_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>

#include "dialog_stand_ins.h"
#include "disk_faults.h"

namespace tallora::numpane {
namespace {

class NormalPanelTest : public ::testing::Test {
  protected:
    NormalPanelTest() {
        host.resize(553, 483);
        panel = new NormalPanel(&host, dataDir.path());
        host.show();
        QApplication::setActiveWindow(&host);
    }
    template <typename W = QWidget>
    W* Get(const QString& name) {
        W* w = panel->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Types a calculation on the keyboard and ends it with Enter.
    void Compute(const char* keys) {
        QTest::keyClicks(panel, QString::fromLatin1(keys));
        QTest::keyClick(panel, Qt::Key_Return);
    }
    QStringList Rows() {
        QStringList rows;
        auto* list = Get<QListWidget>("List_Normal_History");
        for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
        return rows;
    }
    QString File() const { return QDir(dataDir.path()).filePath(HistoryStore::kFileName); }
    QByteArray FileBytes() const {
        QFile f(File());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void Restart() {
        delete panel;
        panel = new NormalPanel(&host, dataDir.path());
        panel->show();
    }

    testing::DialogStandIns dialogs;
    QTemporaryDir dataDir;
    QWidget host;
    NormalPanel* panel;
};

TEST_F(NormalPanelTest, AFailedSaveIsToldOnceAndTheListKeepsItsEntries) {
    Compute("12+7");
    const QByteArray saved = FileBytes();
    auto* notice = Get<QLabel>("Label_Normal_SaveNotice");
    EXPECT_FALSE(notice->isVisible());
    {
        testing::DiskFault disk(testing::DiskFault::At::Write);
        Compute("2*3");
        Compute("9-4");
        EXPECT_TRUE(notice->isVisible());
        EXPECT_TRUE(notice->text().startsWith("未能保存")) << notice->text().toStdString();
        EXPECT_TRUE(notice->text().contains("磁盘空间不足")) << notice->text().toStdString();
        EXPECT_TRUE(notice->toolTip().contains(QDir::toNativeSeparators(dataDir.path())));
        EXPECT_TRUE(notice->toolTip().contains("未能保存"));
        EXPECT_EQ(Rows().size(), 3);
        EXPECT_EQ(FileBytes(), saved);
        EXPECT_TRUE(dialogs.messages.isEmpty());  // no box per calculation
    }
    // The next calculation saves the ones that failed too, and the notice goes.
    Compute("1+1");
    EXPECT_FALSE(notice->isVisible());
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 4);
    Restart();
    EXPECT_EQ(Rows(), rows);
}

TEST_F(NormalPanelTest, TheListKeepsTheNewestEntriesUpToTheCap) {
    for (int i = 1; i <= HistoryStore::kCap + 2; ++i) Compute((std::to_string(i) + "+1").c_str());
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), HistoryStore::kCap);
    EXPECT_EQ(rows.front(), "1,002 + 1 =\n1,003");
    EXPECT_EQ(rows.back(), "3 + 1 =\n4");  // the two oldest went
    Restart();
    EXPECT_EQ(Rows(), rows);
}

TEST_F(NormalPanelTest, ClearHistoryCanBeTakenBack) {
    Compute("12+7");
    Compute("2*3");
    const QStringList rows = Rows();
    const QByteArray saved = FileBytes();
    auto* bar = Get<QWidget>("Frame_Normal_Undo");
    auto* timer = panel->findChild<QTimer*>("Timer_Normal_Undo");
    ASSERT_NE(timer, nullptr);
    auto* clear = Get<QPushButton>("Command_Normal_ClearHistory");

    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(Get<QLabel>("Label_Normal_Undo")->text(), "已清除 2 条记录");
    EXPECT_EQ(FileBytes(), saved);  // the file waits for the offer to end
    QTest::mouseClick(Get<QPushButton>("Command_Normal_Undo"), Qt::LeftButton);
    EXPECT_EQ(Rows(), rows);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(clear->isEnabled());

    // Ctrl+Z while the bar shows.
    QTest::mouseClick(clear, Qt::LeftButton);
    QTest::keyClick(panel, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(), rows);

    // The next entry ends the offer: only it is kept.
    QTest::mouseClick(clear, Qt::LeftButton);
    Compute("5+5");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(Rows().size(), 1);
    Restart();
    EXPECT_EQ(Rows().size(), 1);

    // The ten seconds end it too, and the file goes.
    QTest::mouseClick(Get<QPushButton>("Command_Normal_ClearHistory"), Qt::LeftButton);
    ASSERT_TRUE(QMetaObject::invokeMethod(panel->findChild<QTimer*>("Timer_Normal_Undo"), "timeout"));
    EXPECT_FALSE(QFile::exists(File()));
    Restart();
    EXPECT_TRUE(Rows().isEmpty());

    // So does the end of the program while the bar shows.
    Compute("1+2");
    QTest::mouseClick(Get<QPushButton>("Command_Normal_ClearHistory"), Qt::LeftButton);
    Restart();
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(NormalPanelTest, ADamagedFileIsToldAtStart) {
    delete panel;
    panel = nullptr;
    QFile f(File());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[1,2]\n");
    f.close();
    Restart();
    auto* notice = Get<QLabel>("Label_Normal_SaveNotice");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->toolTip().contains("numpane_history.jsonl.unreadable-"))
        << notice->toolTip().toStdString();
}

}  // namespace
}  // namespace tallora::numpane
