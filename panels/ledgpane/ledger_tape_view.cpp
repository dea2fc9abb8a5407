// The panel's tape (check and correct, copy, export) and its capital-numeral line.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/widgets/look.h"
#include "panels/kit/message.h"
#include "panels/kit/save_file.h"
#include "panels/ledgpane/ledger_panel.h"
#include "panels/ledgpane/tape_export.h"
#include "panels/ledgpane/tape_print.h"

namespace tallora::ledgpane {

using namespace panelkit;

namespace {

QPushButton* MakeButton(QWidget* parent, const QString& caption, const QString& name, const QString& tip,
                        int x, int y, int w) {
    QPushButton* b = look::Button(parent, caption, tip, x, y, w, 24);
    b->setObjectName(name);
    return b;
}

enum Column { kValue, kKey, kResult, kNote, kColumns };

// Set on the cells of a margin's line, whose numbers show with "%".
constexpr int kPercentRole = Qt::UserRole + 1;

// Rows of the tape: one line high, two for a line with a note.
constexpr int kTapeRowHeight = 20;

// The room Qt's item views leave around a cell's text (a margin each side),
// and a pixel each side more: glyph advances are fractional, and a text that
// measures a whole pixel less than it draws would be cut with "…".
int CellPadding(const QWidget* view) {
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 2);
}

// Draws a tape line that has a note in two lines: the line's own cells on
// top and, under them, its note across the whole row, each cell painting its
// part of it (the note column itself is hidden). So a note is never cut, and
// the value, key and result keep the room their texts need. The grid is drawn
// here too, since the view's own would cross the note.
class TapeRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* view = qobject_cast<const QTableView*>(option.widget);
        const QString note = index.siblingAtColumn(kNote).data().toString();
        const int top = note.isEmpty() || view == nullptr ? option.rect.height() : option.rect.height() / 2;
        if (top == option.rect.height()) {
            QStyledItemDelegate::paint(painter, option, index);
        } else {
            QStyleOptionViewItem cell = option;
            initStyleOption(&cell, index);
            QStyle* style = view->style();
            // The back and the selection over both lines, the cell's text in the first.
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, view);
            cell.rect.setHeight(top);
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

            painter->save();
            painter->setClipRect(option.rect.adjusted(0, top, 0, 0));
            const bool selected = option.state & QStyle::State_Selected;
            painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : look::kGrey);
            const int rowLeft = view->columnViewportPosition(kValue) + CellPadding(view) / 2;
            painter->drawText(QRect(rowLeft, option.rect.top() + top, view->viewport()->width(),
                                    option.rect.height() - top),
                              Qt::AlignLeft | Qt::AlignVCenter, note);
            painter->restore();
        }
        if (view == nullptr) return;
        painter->save();
        painter->setPen(QColor(
            static_cast<QRgb>(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view))));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), QPoint(option.rect.right(), option.rect.top() + top - 1));
        painter->restore();
    }
};

}  // namespace

void LedgerPanel::BuildTape() {
    look::Caption(this, QStringLiteral("纸带（双击数值可改正）"), look::kBlue, 294, 8, -1, -1,
                  look::CaptionFit::Measured);
    tape_ = new QTableWidget(0, kColumns, this);
    tape_->setObjectName(QStringLiteral("Grid_Accounting_Tape"));
    tape_->setAccessibleName(QStringLiteral("纸带"));
    tape_->setGeometry(294, 28, 249, 312);
    tape_->setHorizontalHeaderLabels(
        {QStringLiteral("数值"), QStringLiteral("键"), QStringLiteral("结果"), QStringLiteral("备注")});
    // A line's note goes under it, across the row (TapeRowDelegate).
    tape_->setColumnHidden(kNote, true);
    tape_->setItemDelegate(new TapeRowDelegate(tape_));
    tape_->setShowGrid(false);
    // No row numbers (the exports number the lines): a result with twelve
    // digits, as floating decimals give after a division, needs their room.
    tape_->verticalHeader()->setVisible(false);
    tape_->installEventFilter(this);  // calculator keys typed on the tape still reach the keypad
    tape_->verticalHeader()->setDefaultSectionSize(kTapeRowHeight);
    tape_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tape_->setSelectionMode(QAbstractItemView::SingleSelection);
    tape_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(tape_, &QTableWidget::itemChanged, this, &LedgerPanel::Accounting_CorrectLine);

    connect(MakeButton(this, QStringLiteral("改正"), QStringLiteral("Command_Accounting_Correct"),
                       QStringLiteral("改正选中行的数值，其后各步重新计算"), 294, 346, 80),
            &QPushButton::clicked, this, &LedgerPanel::Accounting_StartCorrect);
    connect(MakeButton(this, QStringLiteral("复制纸带"), QStringLiteral("Command_Accounting_CopyTape"),
                       QStringLiteral("把纸带作为文本复制到剪贴板"), 378, 346, 80),
            &QPushButton::clicked, this, &LedgerPanel::Accounting_CopyTape);
    connect(MakeButton(this, QStringLiteral("清空纸带"), QStringLiteral("Command_Accounting_ClearTape"),
                       QStringLiteral("清空纸带并全清（含 GT）"), 462, 346, 81),
            &QPushButton::clicked, this, &LedgerPanel::Accounting_ClearTape);
    connect(MakeButton(this, QStringLiteral("导出CSV…"), QStringLiteral("Command_Accounting_ExportCsv"),
                       QStringLiteral("把纸带保存为 CSV 文件"), 294, 374, 122),
            &QPushButton::clicked, this, [this] { Accounting_Export(true); });
    connect(MakeButton(this, QStringLiteral("导出文本…"), QStringLiteral("Command_Accounting_ExportText"),
                       QStringLiteral("把纸带保存为文本文件"), 421, 374, 122),
            &QPushButton::clicked, this, [this] { Accounting_Export(false); });
    connect(MakeButton(this, QStringLiteral("打印…"), QStringLiteral("Command_Accounting_Print"),
                       QStringLiteral("打印纸带（顶部印日期和时间）"), 294, 402, 122),
            &QPushButton::clicked, this, [this] { Accounting_Print(false); });
    connect(MakeButton(this, QStringLiteral("导出PDF…"), QStringLiteral("Command_Accounting_ExportPdf"),
                       QStringLiteral("把纸带保存为 PDF 文件"), 421, 402, 122),
            &QPushButton::clicked, this, [this] { Accounting_Print(true); });

    // Beside the keypad, under the cost and price line: the tape stays in full sight.
    saveNotice_ = new SaveNotice(this, QStringLiteral("Label_Accounting_SaveNotice"), QStringLiteral("纸带"));
    saveNotice_->setGeometry(10, 400, 276, 34);
    // Where the cleared tape was, under its headings.
    undo_ = new UndoBar(
        this, QStringLiteral("Accounting"), [this] { engine_->Restore(std::exchange(cleared_, {})); },
        [this] {
            cleared_.clear();
            Accounting_SaveTape();
        });
    undo_->setGeometry(295, 49, 247, 28);
}

void LedgerPanel::Accounting_ClearTape() {
    // Gone from sight at once; from the disk only when the undo lapses.
    undo_->Lapse();
    std::vector<Step> before = engine_->steps();
    const int lines = tape_->rowCount();
    clearing_ = true;
    engine_->ClearTape();
    clearing_ = false;
    if (before.empty()) {
        Accounting_SaveTape();
        return;
    }
    cleared_ = std::move(before);
    undo_->Offer(lines);
}

void LedgerPanel::Accounting_SaveTape() {
    if (!restored_ || clearing_) return;
    if (undo_->Offered()) {
        // The file keeps the cleared tape until the offer ends; the next line ends it.
        if (!engine_->steps().empty()) undo_->Lapse();  // which saves
        return;
    }
    tapeSaved_ = tapeStore_.Save(engine_->steps());
    // Settings that could not be saved are tried again with each change.
    if (!settingsSaved_) Accounting_SaveSettings();
    Accounting_ReportSaves();
    if (tapeStore_.SetAsidePath() != toldAside_) {
        toldAside_ = tapeStore_.SetAsidePath();
        saveNotice_->Tell(QStringLiteral("纸带文件有问题（%1），原文件已改名为：%2")
                              .arg(tapeStore_.SetAsideReason(), QDir::toNativeSeparators(toldAside_)));
    }
    // Steps of another program's tape came first: the tape shows them too.
    // (Not from here: the engine is still telling the panel about its tape.)
    if (std::optional<std::vector<Step>> merged = tapeStore_.TakeMerged())
        QMetaObject::invokeMethod(
            this, [this, steps = std::move(*merged)] { engine_->Restore(steps); }, Qt::QueuedConnection);
}

void LedgerPanel::Accounting_ReportSaves() {
    if (!tapeSaved_)
        saveNotice_->Report(tapeSaved_, dataFolder_);
    else if (!settingsSaved_)
        saveNotice_->Report({false, QStringLiteral("设置：") + settingsSaved_.reason}, dataFolder_);
    else
        saveNotice_->Report(tapeSaved_, dataFolder_);
}

void LedgerPanel::BuildCapital() {
    look::Caption(this, QStringLiteral("人民币大写："), look::kBlue, 10, 438, -1, -1,
                  look::CaptionFit::Measured);
    capital_ = new QLineEdit(this);
    capital_->setObjectName(QStringLiteral("Text_Accounting_Capital"));
    capital_->setAccessibleName(QStringLiteral("人民币大写"));
    capital_->setReadOnly(true);
    capital_->setGeometry(90, 434, 380, 24);
    copyCapital_ = MakeButton(this, QStringLiteral("复制"), QStringLiteral("Command_Accounting_CopyCapital"),
                              QStringLiteral("复制大写金额"), 476, 434, 67);
    connect(copyCapital_, &QPushButton::clicked, this, &LedgerPanel::Accounting_CopyCapital);
    zheng_ = new QCheckBox(QStringLiteral("角后写“整”"), this);
    zheng_->setObjectName(QStringLiteral("Check_Accounting_ZhengAfterJiao"));
    zheng_->setAccessibleName(zheng_->text());
    zheng_->setGeometry(10, 460, 150, 20);
    connect(zheng_, &QCheckBox::toggled, this, [this](bool on) { engine_->SetZhengAfterJiao(on); });
    look::Caption(this, QStringLiteral("大写金额按四舍五入到分"), look::kGrey, 170, 462, -1, -1,
                  look::CaptionFit::Measured);
}

void LedgerPanel::ShowTape(const std::vector<TapeLine>& tape) {
    // Kept on disk with every new line, before it is drawn.
    Accounting_SaveTape();
    filling_ = true;
    const int before = tape_->rowCount();
    tape_->setRowCount(static_cast<int>(tape.size()));
    for (int row = 0; row < tape_->rowCount(); ++row) {
        const TapeLine& line = tape[static_cast<std::size_t>(row)];
        const std::string texts[kColumns] = {ValueText(line), line.key, ResultText(line), line.note};
        for (int col = 0; col < kColumns; ++col) {
            QTableWidgetItem* item = tape_->item(row, col);
            if (!item) {
                item = new QTableWidgetItem;
                tape_->setItem(row, col, item);
            }
            const QString text = QString::fromStdString(texts[col]);
            if (item->text() != text) item->setText(text);
            const bool editable = col == kValue && line.editable;
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                           (editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
            item->setData(Qt::UserRole, line.step);
            item->setData(kPercentRole, line.percent);
            item->setToolTip(QString::fromStdString(line.note));
            // The note column is hidden: a screen reader hears the note with each cell of its line.
            item->setData(Qt::AccessibleDescriptionRole, QString::fromStdString(line.note));
            if (col != kKey && col != kNote) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Numbers that come from earlier steps are grey: only typed ones can be corrected.
            item->setForeground(col == kValue && !line.editable ? look::kGrey : QColor(Qt::black));
        }
        tape_->setRowHeight(row, line.note.empty() ? kTapeRowHeight : 2 * kTapeRowHeight);
    }
    filling_ = false;
    FitTapeColumns();
    if (!correcting_ && tape_->rowCount() > before) tape_->scrollToBottom();
}

void LedgerPanel::FitTapeColumns() {
    // Each column as wide as its texts: the key column holds every key's
    // caption, the value and result columns their numbers, and they share
    // what room is left, so a tape of everyday numbers has no sideways scroll
    // bar. Only numbers too long for the box widen their column past it:
    // nothing is ever cut. The room is worked out from the table's own size,
    // since its scroll bars and headers settle only later.
    const int frame = 2 * tape_->frameWidth();
    int room = tape_->width() - frame;
    int rowsHeight = 0;
    for (int row = 0; row < tape_->rowCount(); ++row) rowsHeight += tape_->rowHeight(row);
    if (rowsHeight > tape_->height() - frame - tape_->horizontalHeader()->sizeHint().height())
        room -= tape_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tape_);
    const QFontMetrics metrics(tape_->font());
    const int padding = CellPadding(tape_);
    auto need = [&](int col) {
        int width = metrics.horizontalAdvance(tape_->horizontalHeaderItem(col)->text());
        for (int row = 0; row < tape_->rowCount(); ++row)
            if (const QTableWidgetItem* item = tape_->item(row, col))
                width = std::max(width, metrics.horizontalAdvance(item->text()));
        return width + padding;
    };
    int key = need(kKey);
    for (Key k : {Key::Add, Key::Subtract, Key::Multiply, Key::Divide, Key::MarkUp, Key::Equals, Key::TaxPlus,
                  Key::TaxMinus, Key::Cost, Key::Sell, Key::Margin, Key::GrandTotal, Key::ClearAll})
        key = std::max(key, metrics.horizontalAdvance(QString::fromStdString(KeyCaption(k))) + padding);
    int value = need(kValue), result = need(kResult);
    const int spare = room - key - value - result;
    if (spare > 0) {
        // The spare room evens the two number columns out, then is shared.
        const int even = std::min(spare, std::abs(value - result));
        (value < result ? value : result) += even;
        value += (spare - even) / 2;
        result += spare - even - (spare - even) / 2;
    }
    tape_->setColumnWidth(kValue, value);
    tape_->setColumnWidth(kKey, key);
    tape_->setColumnWidth(kResult, result);
}

void LedgerPanel::Accounting_CorrectLine(QTableWidgetItem* item) {
    if (filling_ || item->column() != kValue) return;
    correcting_ = true;
    // A margin is corrected as the number it is, with or without its "%".
    QString number = item->text().trimmed();
    if (item->data(kPercentRole).toBool() && number.endsWith(QLatin1Char('%')))
        number = number.chopped(1).trimmed();
    const bool ok = engine_->Correct(item->data(Qt::UserRole).toInt(), number.toStdString());
    if (!ok) {
        ShowTape(engine_->tape());  // puts the old number back
        ShowMessage(this, QStringLiteral("请输入数字：只用数字和小数点，最多12位"));
    }
    correcting_ = false;
}

void LedgerPanel::Accounting_StartCorrect() {
    QTableWidgetItem* item = tape_->currentRow() < 0 ? nullptr : tape_->item(tape_->currentRow(), kValue);
    if (!item || !(item->flags() & Qt::ItemIsEditable)) {
        ShowMessage(this, QStringLiteral("请先在纸带上选中一行输入的数值"));
        return;
    }
    tape_->editItem(item);
}

void LedgerPanel::Accounting_CopyTape() {
    QApplication::clipboard()->setText(QString::fromStdString(TapeText(engine_->tape())));
}

void LedgerPanel::Accounting_Export(bool csv) {
    const QString suffix = csv ? QStringLiteral("csv") : QStringLiteral("txt");
    // "tape" is saved as "tape.csv", asking before it replaces one.
    const QString path =
        ChooseSaveFile(this, {csv ? QStringLiteral("导出纸带为 CSV") : QStringLiteral("导出纸带为文本"),
                              csv ? QStringLiteral("CSV 文件 (*.csv)") : QStringLiteral("文本文件 (*.txt)"),
                              QDir::home().filePath(QStringLiteral("纸带.") + suffix), suffix});
    if (path.isEmpty()) return;
    const std::string text = csv ? TapeCsv(engine_->tape()) : TapeText(engine_->tape());
    if (const SaveResult saved = SaveFile(path, text); !saved)
        ShowMessage(
            this, QStringLiteral("无法保存文件：%1（%2）").arg(QDir::toNativeSeparators(path), saved.reason));
}

void LedgerPanel::Accounting_Print(bool pdf) {
    QPrinter printer(QPrinter::HighResolution);
    if (pdf) {
        const QString path =
            ChooseSaveFile(this, {QStringLiteral("导出纸带为 PDF"), QStringLiteral("PDF 文件 (*.pdf)"),
                                  QDir::home().filePath(QStringLiteral("纸带.pdf")), QStringLiteral("pdf")});
        if (path.isEmpty()) return;
        const SaveResult saved = SavePdf(path, [&](const QString& scratch) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(scratch);
            printer.setDocName(QStringLiteral("纸带"));
            return PaintTape(printer, engine_->tape(), QDateTime::currentDateTime(), TaxRates());
        });
        if (!saved)
            ShowMessage(
                this,
                QStringLiteral("无法保存文件：%1（%2）").arg(QDir::toNativeSeparators(path), saved.reason));
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PaintTape(printer, engine_->tape(), QDateTime::currentDateTime(), TaxRates()))
        ShowMessage(this, QStringLiteral("无法打印纸带"));
}

QString LedgerPanel::TaxRates() const {
    return QString::fromStdString(TapeTaxRates(engine_->steps(), engine_->settings()));
}

void LedgerPanel::Accounting_CopyCapital() {
    if (engine_->screen().capital.ok())
        QApplication::clipboard()->setText(QString::fromStdString(engine_->screen().capital.text));
}

namespace {

// The panel's settings file, beside the tape ("" keeps none).
QString SettingsPath(const QString& folder) {
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("ledgpane.ini"));
}

// A choice kept as its index: anything but a whole number gives -1, which no button has.
int ChoiceIndex(const QSettings& settings, const QString& key) {
    bool ok = false;
    const int index = settings.value(key).toString().toInt(&ok);
    return ok ? index : -1;
}

}  // namespace

void LedgerPanel::Accounting_Restore() {
    if (const QString path = SettingsPath(dataFolder_); !path.isEmpty()) {
        PrepareSettings(path);  // a FIFO or a huge file is moved aside, never read
        const QSettings settings(path, QSettings::IniFormat);
        // Values that are not ours (a hand-edited file) leave the defaults.
        if (QAbstractButton* b = decimals_->button(ChoiceIndex(settings, QStringLiteral("decimals"))))
            b->setChecked(true);
        if (QAbstractButton* b = rounding_->button(ChoiceIndex(settings, QStringLiteral("rounding"))))
            b->setChecked(true);
        const QString rate = settings.value(QStringLiteral("taxRate")).toString();
        if (!rate.isEmpty() && engine_->SetTaxRate(rate.toStdString())) taxRate_->setText(rate);
    }
    engine_->Restore(tapeStore_.Load());
    restored_ = true;
    Accounting_SaveTape();  // a set-aside file leaves an empty tape behind it
}

void LedgerPanel::Accounting_SaveSettings() {
    if (!restored_) return;
    const QString path = SettingsPath(dataFolder_);
    if (path.isEmpty()) return;
    settingsSaved_ = ChangeSettings(path, [this](QSettings& settings) {
        settings.setValue(QStringLiteral("decimals"), decimals_->checkedId());
        settings.setValue(QStringLiteral("rounding"), rounding_->checkedId());
        settings.setValue(QStringLiteral("taxRate"),
                          QString::fromStdString(engine_->settings().taxRate.ToString()));
    });
    Accounting_ReportSaves();
}

void LedgerPanel::Accounting_ApplyTaxRate() {
    if (engine_->SetTaxRate(taxRate_->text().trimmed().toStdString())) {
        Accounting_SaveSettings();
        return;
    }
    taxRate_->setText(QString::fromStdString(engine_->settings().taxRate.ToString()));
    ShowMessage(this, QStringLiteral("税率应为 0 到 100 之间的数"));
}

}  // namespace tallora::ledgpane
