// Readouts: the caption stays the accessible name, the shown text is the
// value and the text, and each change (an error loudest) is announced.
#include "readout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "access_recorder.h"

namespace tallora::panels {
namespace {

using Recorder = testing::AnnounceRecorder<&SetAnnounceObserver>;
using testing::AccessibleText;

TEST(Readout, NameStaysAndValueAndTextFollowTheLabel) {
    QLabel label;
    label.setAccessibleName(QStringLiteral("结果"));  // the name made a plain interface already
    MarkReadout(&label);
    SetReadout(&label, QStringLiteral("1,234.5"));
    EXPECT_EQ(AccessibleText(&label, QAccessible::Name), QStringLiteral("结果"));
    EXPECT_EQ(AccessibleText(&label, QAccessible::Value), QStringLiteral("1,234.5"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(iface->textInterface(), nullptr);
    EXPECT_EQ(iface->textInterface()->text(0, 5), QStringLiteral("1,234"));
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    // Rich text is read as the words shown.
    SetReadout(&label, QStringLiteral("<b>7</b> 元"));
    EXPECT_EQ(AccessibleText(&label), QStringLiteral("7 元"));
}

TEST(Readout, AnnouncesChangesOnceAndErrorsEveryTime) {
    Recorder said;
    QLabel label;
    MarkReadout(&label);
    SetReadout(&label, QStringLiteral("12"));
    SetReadout(&label, QStringLiteral("12"));  // nothing new: nothing said
    SetReadout(&label, QStringLiteral("除数不能为零"), Announce::Alert);
    SetReadout(&label, QStringLiteral("除数不能为零"), Announce::Alert);  // the same error again is news
    EXPECT_EQ(said.ValuesOf(&label), (std::vector<QString>{"12", "除数不能为零", "除数不能为零"}));
    EXPECT_EQ(said.Count(&label, QAccessible::Alert), 2);
    EXPECT_EQ(said.Count(&label, QAccessible::TextUpdated), 3);
}

TEST(Readout, PlainLabelsKeepTheirOwnInterface) {
    QLabel plain(QStringLiteral("说明"));
    EXPECT_EQ(AccessibleText(&plain, QAccessible::Name), QStringLiteral("说明"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&plain)->textInterface(), nullptr);
    {
        // With a readout alive the factory is in, and still answers only for readouts.
        QLabel readout;
        MarkReadout(&readout);
        QLabel other(QStringLiteral("别的"));
        EXPECT_EQ(AccessibleText(&other, QAccessible::Value), QString());
        EXPECT_NE(QAccessible::queryAccessibleInterface(&readout)->textInterface(), nullptr);
    }
    QLabel later(QStringLiteral("后来"));
    EXPECT_EQ(AccessibleText(&later, QAccessible::Name), QStringLiteral("后来"));
}

}  // namespace
}  // namespace tallora::panels
