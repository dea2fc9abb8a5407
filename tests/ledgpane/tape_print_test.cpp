// The printed tape (paper or PDF) on a device that records what is drawn: the
// date and the tax rate on top, the column headings on every page, and each
// column lined up under its heading, Chinese captions and notes included.
#include "panels/ledgpane/tape_print.h"

#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QTextItem>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "paint_metrics.h"

namespace tallora::ledgpane {
namespace {

struct Drawn {
    QString text;
    double left, right;  // of the text as drawn
    int page;
};

class Recorder : public QPaintEngine {
  public:
    Recorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // Runs of one line drawn in different fonts sit on baselines a fraction apart.
        lines[{page, std::lround(p.y())}].push_back({item.text(), p.x(), p.x() + item.width(), page});
    }
    Type type() const override { return QPaintEngine::User; }

    int page = 0;
    std::map<std::pair<int, long>, std::vector<Drawn>> lines;  // by page and baseline, top down
};

class RecordingDevice : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &recorder; }
    mutable Recorder recorder;

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidthMM:
                return 211;
            case PdmHeightMM:
                return 291;
            case PdmNumColors:
                return INT_MAX;
            default:
                return tallora::testing::PlainPageMetric(m, 800, 1100);
        }
    }
};

// The drawn lines in order, each as its texts from left to right.
std::vector<std::vector<Drawn>> Lines(const Recorder& r) {
    std::vector<std::vector<Drawn>> out;
    for (const auto& [where, items] : r.lines) {
        std::vector<Drawn> line = items;
        std::sort(line.begin(), line.end(), [](const Drawn& a, const Drawn& b) { return a.left < b.left; });
        out.push_back(line);
    }
    return out;
}

QString Joined(const std::vector<Drawn>& line) {
    QString s;
    for (const Drawn& d : line) s += d.text;
    return s;
}

TEST(TapePrint, ColumnsLineUpUnderTheirHeadings) {
    const std::vector<TapeLine> tape = {
        {0, true, "12345", "+", "12345", ""},
        {1, true, "2000", "=", "14345", "2 项"},
        {2, false, "14345", "TAX+", "16209.85", "税额 1864.85"},
        {3, false, "", "毛利率", "30", "毛利 45", true},
    };
    RecordingDevice device;
    ASSERT_TRUE(PaintTapeOn(
        device, [&] { ++device.recorder.page; }, tape, QDateTime(QDate(2026, 12, 16), QTime(8, 30)),
        QStringLiteral("13%")));
    const auto lines = Lines(device.recorder);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(Joined(lines[0]), "财会计算纸带    2026-12-16 08:30:00");
    EXPECT_EQ(Joined(lines[1]), "税率：13%");
    const std::vector<Drawn>& heads = lines[2];
    ASSERT_EQ(heads.size(), 5u);
    EXPECT_EQ(Joined(heads), "序号数值键结果备注");

    // Numbers are right-aligned under their heading, the key and the note left-aligned.
    auto expectColumn = [&](const Drawn& cell, const Drawn& head, bool right) {
        if (right)
            EXPECT_NEAR(cell.right, head.right, 1.0) << cell.text.toStdString();
        else
            EXPECT_NEAR(cell.left, head.left, 1.0) << cell.text.toStdString();
    };
    for (int row = 0; row < 3; ++row) {
        const std::vector<Drawn>& cells = lines[3 + static_cast<std::size_t>(row)];
        SCOPED_TRACE(Joined(cells).toStdString());
        ASSERT_GE(cells.size(), 4u);
        expectColumn(cells[0], heads[0], true);
        expectColumn(cells[1], heads[1], true);
        expectColumn(cells[2], heads[2], false);
        expectColumn(cells[3], heads[3], true);
        if (cells.size() > 4) expectColumn(cells[4], heads[4], false);
        // Columns apart (a note may be drawn in runs of two fonts, which touch).
        for (std::size_t i = 1; i < std::min<std::size_t>(cells.size(), 5); ++i)
            EXPECT_LT(cells[i - 1].right, cells[i].left);
    }
    // The margin line: no value, its result with "%".
    const std::vector<Drawn>& margin = lines[6];
    EXPECT_EQ(Joined(margin), "4毛利率30%毛利 45");
    expectColumn(margin[1], heads[2], false);
    EXPECT_EQ(margin[2].text, "30%");
    expectColumn(margin[2], heads[3], true);
    // The widest key caption stays clear of the result column.
    EXPECT_LT(margin[1].right, heads[3].right - (margin[2].right - margin[2].left));
}

TEST(TapePrint, EveryPageOpensWithTheHeadings) {
    std::vector<TapeLine> tape;
    for (int i = 0; i < 120; ++i) tape.push_back({i, true, "1", "+", std::to_string(i + 1), ""});
    RecordingDevice device;
    ASSERT_TRUE(PaintTapeOn(
        device, [&] { ++device.recorder.page; }, tape, QDateTime(QDate(2026, 12, 16), QTime()),
        QStringLiteral("13%")));
    ASSERT_GT(device.recorder.page, 0);  // more than one page
    int headings = 0, rows = 0;
    for (const auto& line : Lines(device.recorder)) {
        if (Joined(line) == "序号数值键结果备注") ++headings;
        if (line.size() == 4 && line[2].text == "+") ++rows;
    }
    EXPECT_EQ(headings, device.recorder.page + 1);
    EXPECT_EQ(rows, 120);
}

}  // namespace
}  // namespace tallora::ledgpane
