// The value-field behaviour driven with real key events into a real QLineEdit.
#include "common/qt/value_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSet>
#include <QTest>
#include <algorithm>

#include "common/qt/resource_root.h"
#include "keys.h"
#include "recorders.h"

using namespace tallora;
using tallora::testing::SoundRecorder;

namespace {

// A field in a filtered range with the shared rule, the Delete sound on.
struct Field {
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    ValueField* vf = new ValueField(edit, 0);

    explicit Field(bool filtered = true) {
        vf->onKeyPress = [this, filtered](int, char16_t code) {
            return filtered ? FilterAndSpeak(edit, code) : true;
        };
        vf->onKeyDown = [](int, int key) {
            if (key == 46) PlayActionSound(QStringLiteral("清除"));
        };
        QObject::connect(vf, &ValueField::gotFocus, edit, [this] { SelectAllText(edit); });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(ValueField, TypedKeysAreFilteredAndSpoken) {
    SoundRecorder sounds;
    Field f;
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("12.5"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("12.5"));
    EXPECT_EQ(sounds.names(), (QStringList{"1.wav", "2.wav", "点.wav", "5.wav"}));

    sounds.played.clear();
    QTest::keyClicks(f.edit, QStringLiteral(".a -"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("12.5"));
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST(ValueField, BackspaceInEmptyFieldSpeaks) {
    SoundRecorder sounds;
    Field f;
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    EXPECT_EQ(sounds.names(), QStringList{"退位.wav"});
}

TEST(ValueField, FocusSelectsAllAndPointOverSelectionIsRefused) {
    SoundRecorder sounds;
    Field f;
    f.edit->setText(QStringLiteral("0.3"));
    f.other->setFocus();
    f.edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.edit->selectedText(), QStringLiteral("0.3"));
    QTest::keyClick(f.edit, Qt::Key_Period, Qt::NoModifier);
    EXPECT_EQ(f.edit->text(), QStringLiteral("0.3"));
    EXPECT_TRUE(sounds.played.isEmpty());
    QTest::keyClick(f.edit, Qt::Key_7);
    EXPECT_EQ(f.edit->text(), QStringLiteral("7"));
    EXPECT_EQ(sounds.names(), QStringList{"7.wav"});
}

TEST(ValueField, PasteShortcutsAreSwallowedSilently) {
    SoundRecorder sounds;
    QApplication::clipboard()->setText(QStringLiteral("99"));
    Field f;
    f.edit->setText(QStringLiteral("1"));
    f.edit->setFocus();
    f.edit->end(false);
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f.edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(f.edit->text(), QStringLiteral("1"));
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST(ValueField, UnfilteredFieldTakesEverythingSilently) {
    SoundRecorder sounds;
    Field f(false);
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("a-1"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("a-1"));
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST(ValueField, InputMethodCommitMeetsTheFilter) {
    SoundRecorder sounds;
    Field f;
    f.edit->setFocus();
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("3.4.中5"));
    QApplication::sendEvent(f.edit, &ime);
    EXPECT_EQ(f.edit->text(), QStringLiteral("3.45"));
    EXPECT_EQ(sounds.names(), (QStringList{"3.wav", "点.wav", "4.wav", "5.wav"}));
}

TEST(ValueField, DeleteKeySpeaksAndStillDeletes) {
    SoundRecorder sounds;
    Field f;
    f.edit->setText(QStringLiteral("12"));
    f.edit->setFocus();
    f.edit->setCursorPosition(0);
    QTest::keyClick(f.edit, Qt::Key_Delete);
    EXPECT_EQ(f.edit->text(), QStringLiteral("2"));
    EXPECT_EQ(sounds.names(), QStringList{"清除.wav"});
}

// On X11 the Delete key comes with the text U+007F, a control character the
// key filter refuses; Delete types nothing, so it must still delete.
TEST(ValueField, DeleteWithItsX11TextSpeaksAndDeletes) {
    SoundRecorder sounds;
    Field f;
    f.edit->setText(QStringLiteral("12.5"));
    f.edit->setFocus();
    f.edit->setCursorPosition(0);
    tallora::testing::PressDeleteAsX11(f.edit);
    EXPECT_EQ(f.edit->text(), QStringLiteral("2.5"));
    f.edit->setSelection(1, 2);
    tallora::testing::PressDeleteAsX11(f.edit);
    EXPECT_EQ(f.edit->text(), QStringLiteral("2"));
    EXPECT_EQ(sounds.names(), (QStringList{"清除.wav", "清除.wav"}));
}

// The field's context menu takes the keyboard while it is open; back from it
// the user never left the field: no lost-focus, and the caret stays put.
TEST(ValueField, ContextMenuIsNeitherLeavingNorEntering) {
    Field f;
    int lost = 0;
    QObject::connect(f.vf, &ValueField::lostFocus, f.edit, [&lost] { ++lost; });
    f.other->move(0, f.edit->height() + 10);  // the right click lands on the field itself
    f.edit->setText(QStringLiteral("12"));
    f.edit->setFocus();
    f.edit->setCursorPosition(1);
    const QPoint at = f.edit->mapTo(&f.window, QPoint(4, f.edit->height() / 2));
    QTest::mousePress(f.window.windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(f.window.windowHandle(), Qt::RightButton, {}, at);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(f.edit->hasFocus());
    EXPECT_FALSE(f.edit->hasSelectedText());
    EXPECT_EQ(f.edit->cursorPosition(), 1);
    EXPECT_EQ(lost, 0);
}

TEST(Sound, MissingFileGivesSilence) {
    SoundRecorder sounds;
    SetResourceRoot(QStringLiteral("/nonexistent-folder"));
    PlayKeySound('1');
    PlayActionSound(QStringLiteral("归零"));
    PlayActionSound(QStringLiteral("别的"));
    SetResourceRoot(QString());
    // Two plays asked for, both with an empty path; the unknown word asks for none.
    EXPECT_EQ(sounds.played, (QStringList{QString(), QString()}));
}

TEST(Sound, ResourcesBesideTheProgramAreFound) {
    SoundRecorder sounds;
    PlayKeySound('1');
    ASSERT_EQ(sounds.played.size(), 1);
    EXPECT_TRUE(sounds.played[0].endsWith(QStringLiteral("/Res/Sound/1.wav")))
        << sounds.played[0].toStdString();
}

// The audio is prepared once, by the first value field that paints, and
// only after that paint; before the program asks for it, a painted field
// prepares nothing (so this test holds the whole sequence in one run).
TEST(Sound, FirstPaintedValueFieldPreparesTheAudioAfterItsPaint) {
    SoundRecorder sounds;
    QWidget window;
    window.resize(200, 100);
    auto* edit = new QLineEdit(&window);
    new ValueField(edit, 0);
    bool preparedInsideAPaint = false;
    sounds.onPreload = [&] { preparedInsideAPaint |= edit->testAttribute(Qt::WA_WState_InPaintEvent); };

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    EXPECT_TRUE(sounds.preloaded.isEmpty()) << "prepared without being asked to";

    // Asked for, with the field hidden: nothing until a field paints.
    edit->hide();
    PrepareAudioWithFirstField();
    QTest::qWait(50);
    EXPECT_TRUE(sounds.preloaded.isEmpty()) << "prepared before any field painted";

    edit->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sounds.preloaded.isEmpty(); }, 5000));
    EXPECT_FALSE(preparedInsideAPaint);
    // Every sound a field or its buttons can play: ten digits, the point,
    // backspace, 归零 and 清除, each once.
    EXPECT_EQ(sounds.preloaded.size(), 14);
    EXPECT_EQ(QSet<QString>(sounds.preloaded.begin(), sounds.preloaded.end()).size(), 14);
    EXPECT_TRUE(std::any_of(sounds.preloaded.begin(), sounds.preloaded.end(),
                            [](const QString& p) { return p.endsWith(QStringLiteral("/Res/Sound/1.wav")); }));

    // Later paints, of this field or another, prepare nothing more.
    auto* second = new QLineEdit(&window);
    new ValueField(second, 1);
    second->move(0, 40);
    second->show();
    edit->update();
    QTest::qWait(50);
    EXPECT_EQ(sounds.preloaded.size(), 14);
}

}  // namespace

#include "common/qt/events.h"

namespace {

TEST(ListClick, RunsForCodeAndUserChoiceOnce) {
    QComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    int runs = 0;
    tallora::OnListClick(&box, &box, [&] { ++runs; });
    box.setCurrentIndex(1);  // from code
    EXPECT_EQ(runs, 1);
    // A user's pick of another item: both signals in one go, one run.
    box.setCurrentIndex(2);
    emit box.activated(2);
    EXPECT_EQ(runs, 2);
    QCoreApplication::processEvents();
    emit box.activated(2);  // the user picks the item already selected
    EXPECT_EQ(runs, 3);
}

TEST(OptionClick, RunsWhenChosenFromCode) {
    QWidget w;
    auto* a = new QRadioButton(&w);
    auto* b = new QRadioButton(&w);
    int runsA = 0, runsB = 0;
    tallora::OnOptionClick(a, &w, [&] { ++runsA; });
    tallora::OnOptionClick(b, &w, [&] { ++runsB; });
    a->setChecked(true);
    b->setChecked(true);
    EXPECT_EQ(runsA, 1);
    EXPECT_EQ(runsB, 1);
    EXPECT_FALSE(a->isChecked());
}

}  // namespace

#include <QLabel>
#include <QLibrary>

#include "common/qt/library_path.h"
#include "common/widgets/look.h"

namespace {

// A caption sized without measuring must still hold its whole text.
TEST(FitCaption, NeverSmallerThanTheMeasuredText) {
    QWidget page;
    const QString texts[] = {QStringLiteral("股票买入价格："),
                             QStringLiteral("计算公式 - 身体质量指数计算"),
                             QStringLiteral("%"),
                             QStringLiteral("万元"),
                             QStringLiteral("LPR："),
                             QStringLiteral("元/平米"),
                             QStringLiteral("第一行\n第二行 long line")};
    for (bool bold : {false, true}) {
        for (int points : {9, 12}) {
            for (const QString& t : texts) {
                auto* l = new QLabel(t, &page);
                QFont f = l->font();
                f.setBold(bold);
                f.setPointSize(points);
                l->setFont(f);
                tallora::look::FitCaption(l);
                const QSize need = l->sizeHint();
                EXPECT_GE(l->width(), need.width())
                    << t.toStdString() << " bold " << bold << " pt " << points;
                EXPECT_GE(l->height(), need.height()) << t.toStdString();
            }
        }
    }
}

// The program's audio output lives in its own library beside it.
TEST(Sound, AudioLibraryGivesAPlayerThatToleratesMissingFiles) {
    QLibrary library(tallora::LibraryPathIn(QString(), QStringLiteral("tallora_audio")));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using Factory = tallora::SoundSink* (*)();
    auto make = reinterpret_cast<Factory>(library.resolve("tallora_audio_player"));
    ASSERT_NE(make, nullptr);
    tallora::SoundSink* player = make();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(make(), player);  // one player for the run
    player->preload(QString());
    player->play(QString());
    player->play(QStringLiteral("/nonexistent/1.wav"));
}

}  // namespace
