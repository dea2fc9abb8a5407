// The built library libNumpane, loaded the way the program loads it: Init with
// a host widget's native handle, real clicks and key presses on the panel it
// draws, and UnInit leaving the host empty.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "access_recorder.h"
#include "paint_metrics.h"
#include "tallora_panel.h"

namespace {

// The panel keeps its history in the application data folder (the test one).
QString HistoryFile() {
    // The folder is looked up anew on each call, so the path follows the HOME that SetUp puts in
    // place. A value kept from before that would still point at the old home.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("numpane_history.jsonl"));
}

// A paint device that keeps the texts drawn on it, to read what a delegate shows.
class TextRecorder : public QPaintEngine {
  public:
    // An engine that claims every feature gets the drawing handed over as it is; QPainter emulates
    // what an engine says it lacks, and emulated text might not arrive as text.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // One line of text may come in several items, for instance when characters need different
    // fonts, so a reader has to join the list before comparing.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
};

class TextDevice : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // paintEngine() is const but must hand out an engine that can be written to, hence mutable.
    // The engine belongs to the device, so the texts can still be read once the painter is gone.
    mutable TextRecorder engine;

  protected:
    int metric(PaintDeviceMetric m) const override { return tallora::testing::PlainPageMetric(m, 600, 200); }
};

// Loads the library, draws a panel into a shown host widget before each test and takes it down
// afterwards. The tests see the panel only through its object names, so renaming a widget in the
// library breaks the lookups here. Any test that calls UnInit or Init itself must look panel_ up
// again before using it.
class NumpaneLibrary : public ::testing::Test {
  protected:
    // The order matters: the home is redirected and the old history deleted before Init, because a
    // new panel reads the saved history as it starts. A failed ASSERT here skips the test body,
    // but gtest still runs TearDown.
    void SetUp() override {
        library_.setFileName(QStringLiteral(NUMPANE_LIBRARY_PATH));
        ASSERT_TRUE(library_.load()) << library_.errorString().toStdString();
        // The entry points are found by their plain exported names. The cast is unchecked, so the
        // function types in tallora_panel.h must match what the library exports.
        init_ = reinterpret_cast<TalloraPanelInitFn>(library_.resolve("Init"));
        uninit_ = reinterpret_cast<TalloraPanelUnInitFn>(library_.resolve("UnInit"));
        ASSERT_NE(init_, nullptr);
        ASSERT_NE(uninit_, nullptr);
        // The history lives in a home of this test program's own: test
        // programs run side by side, and others type calculations too.
        static QTemporaryDir home;
        // The folder is static, so the tests of this process share it and whatever one of them
        // leaves there is seen by the next, apart from the history file removed below.
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        // Test mode must already be on when the fixture starts. This check and the next stop the
        // test before the removal below could touch a history outside the temporary home.
        ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
        ASSERT_TRUE(HistoryFile().startsWith(home.path()));
        QFile::remove(HistoryFile());  // each test starts with no history
        // Init sizes the panel to the host's rectangle, so the size is fixed before the call. The
        // host is also shown and made active first, since the visibility and focus checks depend
        // on both.
        host_.setFixedSize(553, 483);
        host_.show();
        QApplication::setActiveWindow(&host_);
        // winId() creates the native window if there is none yet. The handle crosses the library
        // boundary as a plain integer, and 1 reports success.
        ASSERT_EQ(init_(static_cast<intptr_t>(host_.winId())), 1);
        panel_ = host_.findChild<QWidget*>(QStringLiteral("Picture_Normal_Panel"));
        ASSERT_NE(panel_, nullptr);
    }
    void TearDown() override {
        // The pointer is null when SetUp failed before resolving it, or when a test has already
        // called UnInit and cleared it. In other cases the panel is removed here while host_ still
        // exists, because members are destroyed only after TearDown.
        if (uninit_) uninit_();
    }

    QPushButton* KeyButton(const char* caption) {
        // The object name prefix leaves out the other push buttons, such as the one that clears
        // the history. The accessible name then picks the key. A miss is recorded as a failure and
        // returns null, which the caller has to check.
        for (QPushButton* b : panel_->findChildren<QPushButton*>())
            if (b->objectName().startsWith(QStringLiteral("Command_Normal_Key(")) &&
                b->accessibleName() == QString::fromUtf8(caption))
                return b;
        ADD_FAILURE() << "no key " << caption;
        return nullptr;
    }
    // Clicks the keys named by their captions, separated by blanks.
    void Click(const char* captions) {
        // A caption with several characters is one key, so "x²" is a single click, while the
        // number 12 has to be written "1 2". Captions are read as UTF-8 for signs like ÷ and ⌫.
        // The ASSERT below leaves only this helper; the calling test runs on with the failure
        // recorded.
        for (const QString& c : QString::fromUtf8(captions).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QPushButton* b = KeyButton(c.toUtf8().constData());
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    QString Result() const { return Label("Label_Normal_Result"); }
    QString Expression() const { return Label("Label_Normal_Expression"); }
    // A missing label yields a marker text instead of a crash, so the comparison in the test fails
    // with a message that says what happened.
    QString Label(const char* name) const {
        auto* l = panel_->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("(no label)");
    }
    QListWidget* History() const {
        // Looked up on each call rather than cached, so it finds the list of the current panel
        // after a test has replaced panel_.
        return panel_->findChild<QListWidget*>(QStringLiteral("List_Normal_History"));
    }

    QLibrary library_;
    TalloraPanelInitFn init_ = nullptr;
    // Null means there is nothing for TearDown to take down.
    TalloraPanelUnInitFn uninit_ = nullptr;
    QWidget host_;
    // Not owned here. It dangles once UnInit or another Init has removed that panel.
    QWidget* panel_ = nullptr;
};

TEST_F(NumpaneLibrary, DrawsIntoTheHostAndUnInitLeavesNothing) {
    EXPECT_EQ(panel_->parentWidget(), &host_);
    EXPECT_EQ(panel_->geometry(), host_.rect());
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_EQ(panel_->palette().color(QPalette::Window), QColor(251, 253, 251));
    EXPECT_EQ(Result(), QStringLiteral("0"));
    // Every key is a button with an accessible name, all inside the container
    // (with 清除历史 and the undo bar's 撤销).
    const auto buttons = panel_->findChildren<QPushButton*>();
    // Taking away the two buttons named above leaves 29 calculator keys. Adding a key to the panel
    // means raising this number.
    EXPECT_EQ(buttons.size(), 31);
    for (QPushButton* b : buttons) {
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
        EXPECT_TRUE(panel_->rect().contains(b->geometry())) << b->objectName().toStdString();
    }

    Click("1 2 + 7 =");
    EXPECT_EQ(Result(), QStringLiteral("19"));
    // After "=" the upper line keeps the finished calculation, with the sign, while the result
    // moves into the lower one.
    EXPECT_EQ(Expression(), QStringLiteral("12 + 7 ="));

    EXPECT_EQ(uninit_(), 1);
    // Cleared so that TearDown does not call UnInit a second time.
    uninit_ = nullptr;
    EXPECT_TRUE(host_.findChildren<QObject*>().isEmpty());
    EXPECT_EQ(host_.children().size(), 0);
}

TEST_F(NumpaneLibrary, SecondInitReplacesThePanelAndInitAfterUnInitDrawsAgain) {
    // No UnInit comes before this call. The first panel must go rather than stay underneath, so
    // the search below finds exactly one. From here panel_ points at the removed panel and is not
    // used until it is looked up again.
    EXPECT_EQ(init_(static_cast<intptr_t>(host_.winId())), 1);
    EXPECT_EQ(host_.findChildren<QWidget*>(QStringLiteral("Picture_Normal_Panel")).size(), 1);
    uninit_();
    EXPECT_TRUE(host_.children().isEmpty());
    ASSERT_EQ(init_(static_cast<intptr_t>(host_.winId())), 1);
    panel_ = host_.findChild<QWidget*>(QStringLiteral("Picture_Normal_Panel"));
    ASSERT_NE(panel_, nullptr);
    EXPECT_EQ(Result(), QStringLiteral("0"));
}

TEST_F(NumpaneLibrary, ExactCasesWithTheMouse) {
    struct Row {
        const char* keys;
        const char* result;
    };
    // Binary doubles would give 0.30000000000000004 for the first row, and a third cut off after
    // some decimals would give 0.999… for the second. In 200 + 10 % the percentage is taken of the
    // left operand: 10 % of 200 is 20, hence 220. Squaring 9 twice goes through 81 to 6561, shown
    // grouped. In the ⌫ row 123 becomes 12, CE drops that, and 5 remains.
    const Row rows[] = {
        {"C 0 . 1 + 0 . 2 =", "0.3"},
        {"C 1 ÷ 3 × 3 =", "1"},
        {"C 2 0 0 + 1 0 % =", "220"},
        {"C 1 ÷ 0 =", "除数不能为零"},
        {"7", "7"},
        {"C 4 ± √x", "无效输入"},
        {"C 9 x² x²", "6,561"},
        {"C 8 1/x", "0.125"},
        {"C 1 2 3 ⌫ CE 5 =", "5"},
        {"C 5 MS C MR + MR =", "10"},
    };
    // The rows run one after another on the same panel, so their order counts. The row with a lone
    // 7 has no C and follows the division by zero: the digit must replace the error text by
    // itself. In the last row C must leave the memory alone, so that MR + MR still gives 5 + 5.
    for (const Row& r : rows) {
        Click(r.keys);
        EXPECT_EQ(Result().toStdString(), r.result) << r.keys;
    }
}

TEST_F(NumpaneLibrary, MemoryIndicatorAndKeys) {
    // The key is found by its index in the object name, and the accessible name then confirms that
    // this index is still MC.
    auto* mc = panel_->findChild<QPushButton*>(QStringLiteral("Command_Normal_Key(24)"));
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(mc->accessibleName(), QStringLiteral("MC"));
    EXPECT_FALSE(mc->isEnabled());
    auto* indicator = panel_->findChild<QLabel*>(QStringLiteral("Label_Normal_Memory"));
    ASSERT_NE(indicator, nullptr);
    // isVisible() is also false when a parent is hidden. The host was shown in SetUp, so the
    // answer here depends on the indicator itself.
    EXPECT_FALSE(indicator->isVisible());
    Click("4 2 MS");
    EXPECT_TRUE(mc->isEnabled());
    EXPECT_TRUE(indicator->isVisible());
    Click("MC");
    EXPECT_FALSE(indicator->isVisible());
}

TEST_F(NumpaneLibrary, KeyboardMainKeysAndKeypad) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        const char* result;
    };
    // Plus and percent are sent with Shift, as on layouts where they are shifted characters, so
    // Shift must not make the panel refuse a key.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // Percent with no pending operation divides by 100, so 50 becomes 0.5. Delete after 8 + 3
    // drops just the 3, and 1 with Enter then gives 9; Esc at the same point drops the whole sum
    // and shows 0. The keypad row computes 5.5 − 2. A digit with Alt held is ignored, so 0 stays.
    const Row rows[] = {
        {"main keys with Enter",
         {{Qt::Key_1, none},
          {Qt::Key_2, none},
          {Qt::Key_Plus, shift},
          {Qt::Key_7, none},
          {Qt::Key_Return, none}},
         "19"},
        {"keypad with Enter",
         {{Qt::Key_6, pad}, {Qt::Key_Asterisk, pad}, {Qt::Key_7, pad}, {Qt::Key_Enter, pad}},
         "42"},
        {"keypad point and minus",
         {{Qt::Key_5, pad},
          {Qt::Key_Period, pad},
          {Qt::Key_5, pad},
          {Qt::Key_Minus, pad},
          {Qt::Key_2, pad},
          {Qt::Key_Equal, none}},
         "3.5"},
        {"slash and =",
         {{Qt::Key_9, none}, {Qt::Key_Slash, none}, {Qt::Key_4, none}, {Qt::Key_Equal, none}},
         "2.25"},
        {"percent", {{Qt::Key_5, none}, {Qt::Key_0, none}, {Qt::Key_Percent, shift}}, "0.5"},
        {"Backspace",
         {{Qt::Key_1, none}, {Qt::Key_2, none}, {Qt::Key_3, none}, {Qt::Key_Backspace, none}},
         "12"},
        {"Delete is CE",
         {{Qt::Key_8, none},
          {Qt::Key_Plus, shift},
          {Qt::Key_3, none},
          {Qt::Key_Delete, none},
          {Qt::Key_1, none},
          {Qt::Key_Return, none}},
         "9"},
        {"Esc is C",
         {{Qt::Key_8, none}, {Qt::Key_Plus, shift}, {Qt::Key_3, none}, {Qt::Key_Escape, none}},
         "0"},
        {"Alt is not ours", {{Qt::Key_5, Qt::AltModifier}}, "0"},
    };
    for (const Row& r : rows) {
        // The rows share one panel. Esc clears what the previous row left, including a pending
        // operator.
        QTest::keyClick(panel_, Qt::Key_Escape);
        for (const auto& [key, modifiers] : r.keys)
            QTest::keyClick(panel_, static_cast<Qt::Key>(key), modifiers);
        EXPECT_EQ(Result().toStdString(), r.result) << r.name;
    }
}

TEST_F(NumpaneLibrary, ClickingAKeyLeavesTheKeyboardWithThePanel) {
    Click("3");
    // A clicked button could take the focus for itself, and the next typed digit would then miss
    // the calculator.
    ASSERT_EQ(QApplication::focusWidget(), panel_);
    // The key goes to whatever has the focus, not to panel_ directly, so it takes the way a real
    // key press takes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    EXPECT_EQ(Result(), QStringLiteral("34"));
}

TEST_F(NumpaneLibrary, CopyWithoutGroupingAndPaste) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    Click("1 2 3 4 5 6 7 + 1 =");
    EXPECT_EQ(Result(), QStringLiteral("1,234,568"));
    QTest::keyClick(panel_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("1234568"));

    Click("C 2 +");
    // Blanks around the number, the currency sign and the grouping comma are all dropped, leaving
    // 1000.5 as the second operand.
    clipboard->setText(QStringLiteral(" ¥1,000.5 "));
    QTest::keyClick(panel_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Result(), QStringLiteral("1,000.5"));
    clipboard->setText(QStringLiteral("十二"));
    QTest::keyClick(panel_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Result(), QStringLiteral("1,000.5"));  // refused: no change
    clipboard->setText(QStringLiteral("1E3"));
    QTest::keyClick(panel_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Result(), QStringLiteral("1,000.5"));  // an exponent too
    // The refused pastes have left the pending "2 +" alone as well, so Enter still computes 2 +
    // 1000.5.
    EXPECT_EQ(Expression(), QStringLiteral("2 +"));
    QTest::keyClick(panel_, Qt::Key_Return);
    EXPECT_EQ(Result(), QStringLiteral("1,002.5"));
}

// A long number in the history is drawn whole, in a smaller size; nothing of
// it is cut at its left.
TEST_F(NumpaneLibrary, HistoryNeverCutsANumberAtItsLeft) {
    // Sixteen nines times 10000 has twenty digits, 26 characters with the commas, which makes both
    // the expression and the result long for a history row.
    Click("9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 × 1 0 0 0 0 =");
    const QString result = Result();
    ASSERT_EQ(result, QStringLiteral("99,999,999,999,999,990,000"));
    QListWidget* list = History();
    ASSERT_EQ(list->count(), 1);
    // An item's text holds the expression and the result on two lines, separated by a line feed.
    const QStringList lines = list->item(0)->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], result);

    // The option is filled in by hand the way the view would do it: the list's own font and the
    // real size of the row, moved to the origin. With another font or width the delegate would
    // choose a different text size and the check would say little about the real list.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.font = list->font();
    option.rect = QRect(QPoint(0, 0), list->visualItemRect(list->item(0)).size());
    TextDevice device;
    {
        // The inner block ends the painter, and with it the drawing, before the recorded texts are
        // read.
        QPainter painter(&device);
        list->itemDelegate()->paint(&painter, option, list->model()->index(0, 0));
    }
    // Joined without a separator, since one line can arrive in pieces. The result is expected
    // last, and what remains in front of it is the expression.
    const QString drawn = device.engine.texts.join(QString());
    EXPECT_TRUE(drawn.endsWith(result)) << drawn.toStdString();
    // The expression line: whole, or with its middle left out, never its start.
    const QString expression = drawn.left(drawn.size() - result.size());
    EXPECT_TRUE(expression.startsWith(QStringLiteral("9,999"))) << expression.toStdString();
    EXPECT_TRUE(expression.endsWith(QStringLiteral("="))) << expression.toStdString();
    // The tooltip carries the full expression and result, so text left out of the drawn line can
    // still be read.
    EXPECT_EQ(list->item(0)->toolTip(), lines[0] + QLatin1Char(' ') + result);
}

TEST_F(NumpaneLibrary, HistoryRecallAndClear) {
    QListWidget* list = History();
    ASSERT_NE(list, nullptr);
    auto* clear = panel_->findChild<QPushButton*>(QStringLiteral("Command_Normal_ClearHistory"));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isEnabled());
    Click("1 2 + 7 = C 6 × 7 =");
    ASSERT_EQ(list->count(), 2);
    // Newest first.
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("12 + 7 =\n19"));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("6 × 7 =\n42"));

    // Row 1 is the older calculation, 12 + 7. Clicking it puts 19 on the display as a value to
    // work on.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(Result(), QStringLiteral("19"));
    Click("+ 1 =");
    EXPECT_EQ(Result(), QStringLiteral("20"));
    // Two calculations plus 19 + 1 make three; the recall itself added no row.
    EXPECT_EQ(list->count(), 3);

    ASSERT_TRUE(clear->isEnabled());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_EQ(Result(), QStringLiteral("20"));  // the display stays
    // The saved history goes when the offer to take the clearing back lapses.
    EXPECT_TRUE(QFile::exists(HistoryFile()));
    auto* timer = panel_->findChild<QTimer*>(QStringLiteral("Timer_Normal_Undo"));
    ASSERT_NE(timer, nullptr);
    // The lapse is triggered through the meta-object instead of waiting for it. QTimer::timeout is
    // a private signal, so it cannot be emitted directly from here.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    EXPECT_FALSE(QFile::exists(HistoryFile()));
}

TEST_F(NumpaneLibrary, HistoryLastsAcrossPanelsAndSearchFindsIt) {
    // This leaves, newest first, 1,234 × 10 = 12,340 in row 0, 1 ÷ 4 = 0.25 in row 1 and 12 + 7 =
    // 19 in row 2. The expected values in the search table below follow that order.
    Click("1 2 + 7 = C 1 ÷ 4 = C 1 2 3 4 × 1 0 =");
    // A new panel on the same folder, as after a restart.
    uninit_();
    ASSERT_EQ(init_(static_cast<intptr_t>(host_.winId())), 1);
    panel_ = host_.findChild<QWidget*>(QStringLiteral("Picture_Normal_Panel"));
    QListWidget* list = History();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("1,234 × 10 =\n12,340"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("12 + 7 =\n19"));
    auto* clear = panel_->findChild<QPushButton*>(QStringLiteral("Command_Normal_ClearHistory"));
    EXPECT_TRUE(clear->isEnabled());

    auto* search = panel_->findChild<QLineEdit*>(QStringLiteral("Text_Normal_HistorySearch"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->accessibleName(), QStringLiteral("搜索历史"));
    // Both the expression and the result are searched, with commas left out. So "12" finds row 0
    // through 1234 and row 2 through 12 + 7, while "0.25" finds row 1 by its result.
    const struct {
        const char* text;
        std::vector<bool> shown;
    } rows[] = {
        {"12340", {true, false, false}},  // grouping ignored
        {"12,3", {true, false, false}},  {"÷", {false, true, false}},        {"0.25", {false, true, false}},
        {"12", {true, false, true}},     {"nothing", {false, false, false}}, {"", {true, true, true}},
    };
    for (const auto& r : rows) {
        search->setText(QString::fromUtf8(r.text));
        // Rows that do not match are hidden, not removed, so the row numbers hold from one search
        // to the next.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!list->item(i)->isHidden(), r.shown[i]) << r.text << " row " << i;
    }
    // A recalled stored result works on.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // The recalled 0.25 times 4 gives 1, which shows that the value read back from the file can be
    // calculated with.
    Click("× 4 =");
    EXPECT_EQ(Result(), QStringLiteral("1"));
}

TEST_F(NumpaneLibrary, SearchBoxClearButtonEmptiesItAndShowsEveryRow) {
    Click("1 2 + 7 = C 1 ÷ 4 =");
    QListWidget* list = History();
    ASSERT_EQ(list->count(), 2);
    auto* search = panel_->findChild<QLineEdit*>(QStringLiteral("Text_Normal_HistorySearch"));
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("÷"));
    // Row 1 is 12 + 7, the older entry, and contains no ÷.
    EXPECT_TRUE(list->item(1)->isHidden());
    // The button the user clicks sits inside the field.
    EXPECT_TRUE(search->isClearButtonEnabled());
    // With the clear button enabled, Qt puts it inside the line edit as a QToolButton child, and
    // no other tool button is expected there.
    auto* clear = search->findChild<QToolButton*>();
    ASSERT_NE(clear, nullptr);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_FALSE(list->item(0)->isHidden());
    EXPECT_FALSE(list->item(1)->isHidden());
    // Still there for the next search.
    QTest::keyClicks(search, QStringLiteral("12"));
    EXPECT_TRUE(search->isClearButtonEnabled());
    EXPECT_TRUE(list->item(0)->isHidden());
    // The row left moves up to the top of the list.
    EXPECT_EQ(list->visualItemRect(list->item(1)).top(), 0);
    // A rectangle with no size also has its top at 0, so the height shows that the row really is
    // laid out.
    EXPECT_GT(list->visualItemRect(list->item(1)).height(), 0);
}

TEST_F(NumpaneLibrary, HistoryFromTheKeyboard) {
    Click("1 2 + 7 = C 6 × 7 =");
    QListWidget* list = History();
    // Tab moves on from the focused widget, so the walk has to start at the panel.
    panel_->setFocus();
    // Tab reaches the search box, then the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Home goes to row 0 whatever was current before, and Down then lands on row 1, 12 + 7 = 19.
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Result(), QStringLiteral("19"));
    EXPECT_EQ(list->count(), 2);  // Enter recalled, it did not compute
    // The keyboard is back with the calculator.
    EXPECT_EQ(QApplication::focusWidget(), panel_);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Result(), QStringLiteral("20"));

    // Ctrl+C on the list copies the selected result; so does 复制 in its menu.
    list->setFocus();
    // The sum just made, 19 + 1 = 20, is now row 0 and has pushed 6 × 7 = 42 down to row 1.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
    QGuiApplication::clipboard()->clear();
    auto* menu = panel_->findChild<QMenu*>(QStringLiteral("Menu_Normal_History"));
    ASSERT_NE(menu, nullptr);
    // The signal carries a position over row 0 while row 1 is still the current one. Copying 20
    // rather than 42 shows that the menu works on the row under the pointer. The menu must open
    // without blocking, or this emit would not return to the checks below.
    emit list->customContextMenuRequested(list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("复制"));
    menu->actions()[0]->trigger();
    // Triggering an action from code does not close the menu, so it is hidden by hand.
    menu->hide();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("20"));
}

TEST_F(NumpaneLibrary, RightClickOnTheDisplayOffersCopyAndPaste) {
    Click("1 2 3 4 + 1 =");
    auto* result = panel_->findChild<QLabel*>(QStringLiteral("Label_Normal_Result"));
    auto* menu = panel_->findChild<QMenu*>(QStringLiteral("Menu_Normal_Display"));
    ASSERT_TRUE(result && menu);
    // The event is built by hand and sent to the label, since that is the widget under the
    // pointer. It carries the point in both the label's and the screen's coordinates, as a real
    // one does.
    QContextMenuEvent click(QContextMenuEvent::Mouse, result->rect().center(),
                            result->mapToGlobal(result->rect().center()));
    QApplication::sendEvent(result, &click);
    ASSERT_TRUE(menu->isVisible());
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    // The order matters below, where the actions are triggered by index: 0 copies, 1 pastes.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("复制"), QStringLiteral("粘贴")}));
    menu->actions()[0]->trigger();
    menu->hide();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1235"));
    Click("C 5 +");
    QGuiApplication::clipboard()->setText(QStringLiteral("1,000"));
    // The menu is already hidden, but its actions live on with it and can still be triggered.
    menu->actions()[1]->trigger();
    Click("=");
    EXPECT_EQ(Result(), QStringLiteral("1,005"));
}

TEST_F(NumpaneLibrary, AnUnreadableHistoryIsSetAsideAndThePanelStartsEmpty) {
    // The running panel goes first, so that the file written here is met by a panel that is just
    // starting.
    uninit_();
    // Nothing has been saved in this test yet, so the folder may not exist, and opening the file
    // does not create it.
    QDir().mkpath(QFileInfo(HistoryFile()).path());
    QFile f(HistoryFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line is well formed and the second is not. One bad line sets the whole file aside:
    // the list starts empty, without the good entry.
    f.write("{\"e\":\"1 + 1 =\",\"r\":\"2\",\"v\":\"2\"}\nnot json at all\n");
    f.close();
    ASSERT_EQ(init_(static_cast<intptr_t>(host_.winId())), 1);
    panel_ = host_.findChild<QWidget*>(QStringLiteral("Picture_Normal_Panel"));
    EXPECT_EQ(History()->count(), 0);
    // The end of the new name varies, so the file is found by a wildcard.
    const QStringList aside =
        QFileInfo(HistoryFile()).dir().entryList({QStringLiteral("numpane_history.jsonl.unreadable-*")});
    EXPECT_FALSE(aside.isEmpty());
    // The home is shared by the tests of this process and SetUp removes only the history file, so
    // the files set aside are deleted here.
    for (const QString& name : aside) QFile::remove(QFileInfo(HistoryFile()).dir().filePath(name));
    Click("2 + 2 =");
    EXPECT_EQ(History()->count(), 1);
}

// What a screen reader reads through the accessibility interface; the
// announcements themselves are checked where the readouts are linked in.
TEST_F(NumpaneLibrary, ScreenReadersReadTheShownNumbers) {
    using tallora::testing::AccessibleText;
    auto* result = panel_->findChild<QLabel*>(QStringLiteral("Label_Normal_Result"));
    auto* expression = panel_->findChild<QLabel*>(QStringLiteral("Label_Normal_Expression"));
    ASSERT_TRUE(result && expression);
    Click("2 ÷ 3 =");
    // The value is read out in full, sixteen decimals with the last one rounded up.
    EXPECT_EQ(AccessibleText(result), QStringLiteral("0.6666666666666667"));
    EXPECT_EQ(AccessibleText(result, QAccessible::Name), QStringLiteral("结果"));  // the name stays
    EXPECT_EQ(AccessibleText(expression), QStringLiteral("2 ÷ 3 ="));
    // Qt owns and caches the interface, so it is not deleted here.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(result);
    ASSERT_NE(iface->textInterface(), nullptr);
    EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
              QStringLiteral("0.6666666666666667"));
    Click("C 1 ÷ 0 =");
    EXPECT_EQ(AccessibleText(result), QStringLiteral("除数不能为零"));
}

// The program stacks the tab containers and raises the one in front.
TEST(NumpaneLibraryTabs, KeyboardFollowsTheContainerInFront) {
    QLibrary library(QStringLiteral(NUMPANE_LIBRARY_PATH));
    ASSERT_TRUE(library.load());
    auto init = reinterpret_cast<TalloraPanelInitFn>(library.resolve("Init"));
    auto uninit = reinterpret_cast<TalloraPanelUnInitFn>(library.resolve("UnInit"));
    ASSERT_TRUE(init && uninit);
    QWidget window;
    window.resize(700, 600);
    auto* host = new QWidget(&window);
    auto* other = new QWidget(&window);
    auto* field = new QLineEdit(other);
    // Both containers get the same rectangle, so the one in front covers the other completely and
    // raise() alone decides which the user sees.
    for (QWidget* c : {host, other}) c->setGeometry(130, 74, 553, 483);
    host->raise();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(init(static_cast<intptr_t>(host->winId())), 1);
    auto* panel = host->findChild<QWidget*>(QStringLiteral("Picture_Normal_Panel"));
    auto* result = host->findChild<QLabel*>(QStringLiteral("Label_Normal_Result"));
    ASSERT_TRUE(panel && result);

    other->raise();
    field->setFocus();
    // The key is sent straight to the covered panel, past the focus. The panel must check for
    // itself whether it is in front, and the display stays at 0.
    QTest::keyClick(panel, Qt::Key_7);  // a key left over for a hidden calculator
    EXPECT_EQ(result->text(), QStringLiteral("0"));

    host->raise();
    // Nothing here sets the focus or clicks. Raising the host is enough for the panel to take the
    // keyboard back from the field.
    EXPECT_EQ(QApplication::focusWidget(), panel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    EXPECT_EQ(result->text(), QStringLiteral("7"));
    EXPECT_TRUE(field->text().isEmpty());
    // The panel is removed while its host still exists; the window and both containers are
    // destroyed at the end of the test.
    uninit();
    EXPECT_TRUE(host->children().isEmpty());
}

TEST(NumpaneLibraryHandle, UnknownHandleIsRefused) {
    QLibrary library(QStringLiteral(NUMPANE_LIBRARY_PATH));
    ASSERT_TRUE(library.load());
    auto init = reinterpret_cast<TalloraPanelInitFn>(library.resolve("Init"));
    ASSERT_NE(init, nullptr);
    // 0 stands for no widget. Init answers 0 instead of 1 and draws nothing, so no UnInit follows.
    EXPECT_EQ(init(0), 0);
}

}  // namespace
