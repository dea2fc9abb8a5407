// A label's changed line: the part repainted covers every pixel that changes,
// and what is on screen after it is what a whole repaint shows.
#include "pages/life/changed_line.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <string>

using tallora::ChangedLinePart;
using tallora::SetLineText;

namespace {

const QString kSeconds12 = QStringLiteral("您距离死亡还有：10 年 1 月 0 日 13 时 39 分 12 秒");
const QString kSeconds11 = QStringLiteral("您距离死亡还有：10 年 1 月 0 日 13 时 39 分 11 秒");
const QString kSeconds10 = QStringLiteral("您距离死亡还有：10 年 1 月 0 日 13 时 39 分 10 秒");
const QString kSeconds9 = QStringLiteral("您距离死亡还有：10 年 1 月 0 日 13 时 39 分 9 秒");
const QString kMinute = QStringLiteral("您距离死亡还有：10 年 1 月 0 日 13 时 38 分 59 秒");

// A countdown line as the lifespan page draws it: bold, 12 points, one line.
void StyleLikeTheCountdown(QLabel* label, Qt::Alignment alignment) {
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(12);
    label->setFont(f);
    label->setAlignment(alignment);
    label->resize(525, 30);
}

// The bounding box of the pixels that differ between the label drawn whole
// with one text and with the other.
QRect DifferingPixels(QLabel* label, const QString& a, const QString& b) {
    label->setText(a);
    const QImage before = label->grab().toImage();
    label->setText(b);
    const QImage after = label->grab().toImage();
    QRect box;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(ChangedLine, PartCoversEveryChangedPixelAndOnlyTheTailWhenTheLineStays) {
    const struct {
        const char* what;
        Qt::Alignment alignment;
        QString before, after;
        bool whole;  // the line moves: all of it
    } rows[] = {
        {"a second, centred", Qt::AlignCenter, kSeconds12, kSeconds11, false},
        {"a minute, centred", Qt::AlignCenter, kSeconds10, kMinute, false},
        {"a second, left", Qt::AlignLeft | Qt::AlignVCenter, kSeconds12, kSeconds11, false},
        {"one digit fewer", Qt::AlignCenter, kSeconds10, kSeconds9, true},
        {"right aligned", Qt::AlignRight | Qt::AlignVCenter, kSeconds12, kSeconds11, true},
        {"rich text", Qt::AlignCenter, QStringLiteral("<b>12</b> 秒"), QStringLiteral("<b>11</b> 秒"), true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QLabel label;
        StyleLikeTheCountdown(&label, r.alignment);
        const QRect part = ChangedLinePart(&label, r.before, r.after);
        if (r.whole) {
            EXPECT_EQ(part, label.contentsRect());
            continue;
        }
        EXPECT_LT(part.width(), label.contentsRect().width() / 2);
        EXPECT_EQ(part.height(), label.contentsRect().height());
        const QRect changed = DifferingPixels(&label, r.before, r.after);
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_TRUE(part.contains(changed)) << "changed " << changed.x() << "+" << changed.width()
                                            << ", part " << part.x() << "+" << part.width();
    }
    QLabel label;
    EXPECT_TRUE(ChangedLinePart(&label, kSeconds12, kSeconds12).isEmpty());
}

// A line set through SetLineText draws itself from cached runs; it must look
// exactly as the label's own paint of the same text.
TEST(ChangedLine, LineDrawnFromRunsLooksAsTheLabelDrawsIt) {
    const QString texts[] = {kSeconds12,
                             kSeconds9,
                             kMinute,
                             QStringLiteral("您将于公元2037年1月16日去世"),
                             QStringLiteral("12"),
                             QStringLiteral("秒"),
                             QStringLiteral("a1b22c333 d")};
    const Qt::Alignment alignments[] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter};
    for (int size : {9, 12, 14}) {
        for (Qt::Alignment alignment : alignments) {
            for (const QString& text : texts) {
                SCOPED_TRACE(text.toStdString() + " at " + std::to_string(size) + "pt, alignment " +
                             std::to_string(int(alignment)));
                QLabel own(text), runs;
                for (QLabel* l : {&own, &runs}) {
                    StyleLikeTheCountdown(l, alignment);
                    QFont f = l->font();
                    f.setPointSize(size);
                    l->setFont(f);
                    QPalette pal = l->palette();
                    pal.setColor(QPalette::WindowText, QColor(204, 0, 0));
                    l->setPalette(pal);
                }
                SetLineText(&runs, kMinute);
                SetLineText(&runs, text);
                EXPECT_EQ(runs.text(), text);
                EXPECT_EQ(runs.grab().toImage(), own.grab().toImage());
            }
        }
    }
}

// Records the region of each paint of a widget.
class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

TEST(ChangedLine, ScreenShowsTheNewLineAsAWholeRepaintWould) {
    QWidget window;
    window.resize(545, 50);
    auto* label = new QLabel(kMinute, &window);
    StyleLikeTheCountdown(label, Qt::AlignCenter);
    label->move(10, 10);
    // Set as the countdown sets it: from then on the line draws itself
    // (its paint is taken before the recorder below sees it otherwise).
    SetLineText(label, kSeconds12);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    QScreen* screen = window.screen();
    auto onScreen = [&] {
        return screen->grabWindow(window.winId(), label->x(), label->y(), label->width(), label->height())
            .toImage();
    };
    const QImage shownBefore = onScreen();

    PaintRecorder paints(label);
    SetLineText(label, kSeconds11);
    EXPECT_EQ(label->text(), kSeconds11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.painted.isEmpty(); }, 5000));
    EXPECT_TRUE(ChangedLinePart(label, kSeconds12, kSeconds11).contains(paints.painted.boundingRect()));
    const QImage shownAfter = onScreen();
    EXPECT_NE(shownAfter, shownBefore);

    // The same line repainted whole looks the same.
    paints.painted = QRegion();
    label->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.painted.boundingRect() == label->rect(); }, 5000));
    EXPECT_EQ(onScreen(), shownAfter);

    // In another font the line takes another place: the part follows it.
    QFont larger = label->font();
    larger.setPointSize(14);
    label->setFont(larger);
    QTest::qWait(50);
    SetLineText(label, kSeconds12);
    QTest::qWait(50);
    const QImage shownLarger = onScreen();
    label->update();
    QTest::qWait(50);
    EXPECT_EQ(onScreen(), shownLarger);

    // A line that moves is repainted whole.
    paints.painted = QRegion();
    SetLineText(label, kSeconds9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.painted.boundingRect() == label->rect(); }, 5000));
}

}  // namespace
