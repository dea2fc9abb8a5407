/*
 * Draws a calculator at fixed pixel positions and connects it to an engine that does the
 * arithmetic. Clicks on the keys and key presses both end in engine_.Press, and the engine answers
 * through the Display methods, which write the labels. A finished calculation also comes back that
 * way, is saved in store_ and becomes the top row of the list; a row can be recalled into the
 * engine as a number. Clearing the history takes two steps, a hold that can be undone and a final
 * removal, and a new calculation ends the wait. The widgets must exist before the engine gets its
 * display.
 */
#include "normal_panel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>

#include "common/widgets/look.h"
#include "history_delegate.h"
#include "numpane_keymap.h"
#include "panels/kit/host_front.h"
#include "readout.h"

namespace tallora::numpane {

namespace {

constexpr int kLeft = 10;
// Four columns of 80 and three gaps of 4 make 332, so a change to kColumnWidth or kGap has to be
// carried over here.
constexpr int kPadWidth = 332;
constexpr int kColumnWidth = 80;
constexpr int kGap = 4;
constexpr int kRowHeight = 55;
// The memory row ends at 88 + 30 = 118, six pixels above. Six rows of 55 with five gaps of 4 end
// at 124 + 350 = 474, level with the button under the history list (444 + 30).
constexpr int kPadTop = 124;
constexpr int kHistoryLeft = 354;
constexpr int kHistoryWidth = 189;
constexpr int kResultPointSize = 26;

// One key as data: BuildKeys turns each face into a button. The texts are UTF-8 and the role
// becomes a button property that the selectors in kStyle match, so a role without a rule there
// gets the plain look.
struct KeyFace {
    Key key;
    const char* caption;
    const char* tooltip;
    const char* role;  // style: digit, op, equals, memory
};

// The keypad, row by row.
constexpr KeyFace kPad[6][4] = {
    {{Key::Percent, "%", "百分比 (%)", "op"},
     {Key::ClearEntry, "CE", "清除输入 (Delete)", "op"},
     {Key::Clear, "C", "全部清除 (Esc)", "op"},
     {Key::Backspace, "⌫", "退格 (Backspace)", "op"}},
    {{Key::Reciprocal, "1/x", "倒数 (R)", "op"},
     {Key::Square, "x²", "平方 (Q)", "op"},
     {Key::Sqrt, "√x", "平方根 (@)", "op"},
     {Key::Divide, "÷", "除 (/)", "op"}},
    {{Key::D7, "7", "7", "digit"},
     {Key::D8, "8", "8", "digit"},
     {Key::D9, "9", "9", "digit"},
     {Key::Multiply, "×", "乘 (*)", "op"}},
    {{Key::D4, "4", "4", "digit"},
     {Key::D5, "5", "5", "digit"},
     {Key::D6, "6", "6", "digit"},
     {Key::Subtract, "−", "减 (-)", "op"}},
    {{Key::D1, "1", "1", "digit"},
     {Key::D2, "2", "2", "digit"},
     {Key::D3, "3", "3", "digit"},
     {Key::Add, "+", "加 (+)", "op"}},
    {{Key::Negate, "±", "正负号 (F9)", "digit"},
     {Key::D0, "0", "0", "digit"},
     {Key::Point, ".", "小数点 (.)", "digit"},
     {Key::Equals, "=", "等于 (Enter)", "equals"}},
};

// Kept apart from kPad because five keys share the width that four columns take there; BuildKeys
// works out their own width.
constexpr KeyFace kMemoryRow[5] = {
    {Key::MemoryClear, "MC", "清除记忆 (Ctrl+L)", "memory"},
    {Key::MemoryRecall, "MR", "读取记忆 (Ctrl+R)", "memory"},
    {Key::MemoryAdd, "M+", "记忆加 (Ctrl+P)", "memory"},
    {Key::MemorySubtract, "M−", "记忆减 (Ctrl+Q)", "memory"},
    {Key::MemoryStore, "MS", "存入记忆 (Ctrl+M)", "memory"},
};

// The constructor puts the accent colour in place of each %1. A [role] selector and :disabled
// weigh the same in a style sheet, so the later rule wins: the :disabled rule has to stay below
// the role rules, or MC and MR would not turn grey when the memory is empty.
const char* kStyle = R"(
QPushButton { background: white; border: 1px solid rgb(214, 222, 230); border-radius: 3px;
              color: black; font-size: 15pt; }
QPushButton:hover { background: rgb(232, 242, 252); }
QPushButton:pressed { background: rgb(200, 222, 245); }
QPushButton[role="op"] { background: rgb(242, 246, 250); color: %1; }
QPushButton[role="op"]:hover { background: rgb(232, 242, 252); }
QPushButton[role="equals"] { background: %1; color: white; border-color: %1; }
QPushButton[role="equals"]:hover { background: rgb(30, 128, 225); }
QPushButton[role="memory"] { background: transparent; border: none; color: %1;
                             font-size: 10pt; }
QPushButton[role="memory"]:hover { background: rgb(232, 242, 252); }
QPushButton[role="small"] { font-size: 9pt; color: %1; background: white; }
QPushButton:disabled { color: rgb(180, 180, 180); }
QListWidget { background: white; border: 1px solid rgb(214, 222, 230); }
)";

// fromStdString reads UTF-8, which engine texts with signs such as √ need.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The order of the Build calls matters. The notice and the undo bar lie over the history list, and
// a child widget made later is stacked above its older siblings, so BuildNotices follows
// BuildHistory. BuildMenus connects to the result label and the list, so both must be there by
// then. store_ is ready before the body runs, which lets BuildHistory fill the list at once.
NormalPanel::NormalPanel(QWidget* host, const QString& dataFolder)
    : QWidget(host), host_(host), store_(dataFolder) {
    setObjectName(QStringLiteral("Picture_Normal_Panel"));
    setAccessibleName(QStringLiteral("普通计算"));
    setGeometry(host->rect());
    look::PaintBack(this);
    setStyleSheet(QString::fromUtf8(kStyle).arg(look::kBlue.name(QColor::HexRgb)));
    setFocusPolicy(Qt::StrongFocus);
    BuildDisplay();
    BuildKeys();
    BuildHistory();
    BuildMenus();
    BuildNotices();
    // The panel lies inside the host without a layout, so it learns of a new size or a raised tab
    // by watching the host's events in eventFilter.
    host_->installEventFilter(this);
    // SetDisplay calls back at once into ShowResult, ShowExpression and ShowMemory, which use the
    // labels and the memory keys. Any earlier and those pointers would still be null.
    engine_.SetDisplay(this);
}

// The child widgets outlive the members: QWidget's destructor deletes them after store_ and
// engine_ are gone. The undo bar's callbacks use store_, so the offer is settled here in the body.
NormalPanel::~NormalPanel() {
    // A clearing still offered for undo is final when the program ends.
    Frame_Normal_Undo->Lapse();
    engine_.SetDisplay(nullptr);
}

void NormalPanel::BuildDisplay() {
    Label_Normal_Expression = new QLabel(this);
    Label_Normal_Expression->setObjectName(QStringLiteral("Label_Normal_Expression"));
    Label_Normal_Expression->setAccessibleName(QStringLiteral("算式"));
    Label_Normal_Expression->setGeometry(kLeft, 8, kPadWidth, 22);
    Label_Normal_Expression->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The labels get their colours through the palette. This works as long as kStyle has no colour
    // rule for QLabel, since a style sheet wins over the palette; ShowResult depends on the same
    // thing for its red and black.
    QPalette grey = Label_Normal_Expression->palette();
    grey.setColor(QPalette::WindowText, look::kGrey);
    Label_Normal_Expression->setPalette(grey);
    panels::MarkReadout(Label_Normal_Expression);

    Label_Normal_Result = new QLabel(this);
    Label_Normal_Result->setObjectName(QStringLiteral("Label_Normal_Result"));
    Label_Normal_Result->setAccessibleName(QStringLiteral("结果"));
    // The 28 pixels left free on the left hold the memory sign, 24 wide with a gap of 4.
    // FitResultFont reads the width set here.
    Label_Normal_Result->setGeometry(kLeft + 28, 30, kPadWidth - 28, 52);
    Label_Normal_Result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Normal_Result->setTextInteractionFlags(Qt::NoTextInteraction);
    panels::MarkReadout(Label_Normal_Result);

    Label_Normal_Memory = new QLabel(QStringLiteral("M"), this);
    Label_Normal_Memory->setObjectName(QStringLiteral("Label_Normal_Memory"));
    Label_Normal_Memory->setAccessibleName(QStringLiteral("记忆"));
    Label_Normal_Memory->setToolTip(QStringLiteral("记忆中有数"));
    // 44 to 68 is centred on the result label, which runs from 30 to 82.
    Label_Normal_Memory->setGeometry(kLeft, 44, 24, 24);
    QPalette blue = Label_Normal_Memory->palette();
    blue.setColor(QPalette::WindowText, look::kBlue);
    Label_Normal_Memory->setPalette(blue);
    QFont bold = Label_Normal_Memory->font();
    bold.setBold(true);
    Label_Normal_Memory->setFont(bold);
    Label_Normal_Memory->hide();
}

void NormalPanel::BuildKeys() {
    auto add = [this](const KeyFace& face, int x, int y, int w, int h) {
        QPushButton* b =
            look::Button(this, QString::fromUtf8(face.caption), QString::fromUtf8(face.tooltip), x, y, w, h);
        // The index in the control array is the key's own number, which is how ShowMemory finds MC
        // and MR again.
        Command_Normal_Key.add(static_cast<int>(face.key), b);
        b->setAccessibleDescription(QString::fromUtf8(face.tooltip));
        b->setProperty("role", QString::fromUtf8(face.role));
        // A click leaves the keyboard focus where it is, and Tab passes the keys by. A focused
        // button would take Space for itself.
        b->setFocusPolicy(Qt::NoFocus);
        // Copied so that the slot holds the key itself; face is a parameter and is gone by the
        // time of a click.
        const Key key = face.key;
        connect(b, &QPushButton::clicked, this, [this, key] { OnKey(key); });
    };
    // (332 - 16) / 5 is 63 in whole pixels, so the last memory key ends at 10 + 4 × 67 + 63 = 341,
    // one pixel short of the keypad's right edge at 342.
    const int memoryWidth = (kPadWidth - 4 * kGap) / 5;
    for (int i = 0; i < 5; ++i) add(kMemoryRow[i], kLeft + i * (memoryWidth + kGap), 88, memoryWidth, 30);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            add(kPad[r][c], kLeft + c * (kColumnWidth + kGap), kPadTop + r * (kRowHeight + kGap),
                kColumnWidth, kRowHeight);
}

void NormalPanel::BuildHistory() {
    QLabel* caption = new QLabel(QStringLiteral("历史记录"), this);
    caption->setObjectName(QStringLiteral("Label_Normal_HistoryCaption"));
    caption->setGeometry(kHistoryLeft, 8, kHistoryWidth, 22);
    QPalette blue = caption->palette();
    blue.setColor(QPalette::WindowText, look::kBlue);
    caption->setPalette(blue);

    Text_Normal_HistorySearch = new QLineEdit(this);
    Text_Normal_HistorySearch->setObjectName(QStringLiteral("Text_Normal_HistorySearch"));
    Text_Normal_HistorySearch->setAccessibleName(QStringLiteral("搜索历史"));
    Text_Normal_HistorySearch->setToolTip(QStringLiteral("按算式或结果筛选历史记录"));
    Text_Normal_HistorySearch->setPlaceholderText(QStringLiteral("搜索算式或结果"));
    Text_Normal_HistorySearch->setGeometry(kHistoryLeft, 34, kHistoryWidth, 24);
    // FilterHistory walks List_Normal_History, which is made further down, so the search text must
    // not be set before that.
    connect(Text_Normal_HistorySearch, &QLineEdit::textChanged, this, &NormalPanel::FilterHistory);
    // The clear button shows only over a text, and its icon is looked up in
    // the desktop's icon themes, which is slow: it is made with the first text
    // rather than while the window starts.
    connect(Text_Normal_HistorySearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) Text_Normal_HistorySearch->setClearButtonEnabled(true);
    });

    List_Normal_History = new QListWidget(this);
    List_Normal_History->setObjectName(QStringLiteral("List_Normal_History"));
    List_Normal_History->setAccessibleName(QStringLiteral("历史记录"));
    List_Normal_History->setToolTip(QStringLiteral("单击或按 Enter 取回结果；右键可复制"));
    List_Normal_History->setGeometry(kHistoryLeft, 62, kHistoryWidth, 374);
    // Reached with Tab; the arrows move, Enter recalls.
    List_Normal_History->setFocusPolicy(Qt::StrongFocus);
    // The filter sees a key before the list does, so HistoryKey can take Enter and the calculator
    // keys away from it.
    List_Normal_History->installEventFilter(this);
    // setItemDelegate does not take ownership; the list as parent is what deletes the delegate.
    List_Normal_History->setItemDelegate(new HistoryDelegate(List_Normal_History));
    // Every row is as tall as the delegate's two lines: with a full history
    // (a thousand rows) the list lays itself out without asking each row.
    List_Normal_History->setUniformItemSizes(true);
    List_Normal_History->setMouseTracking(true);
    List_Normal_History->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the list emit customContextMenuRequested, which BuildMenus connects, instead of
    // passing the event up to contextMenuEvent, where the copy and paste menu of the result would
    // open.
    List_Normal_History->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(List_Normal_History, &QListWidget::itemClicked, this, &NormalPanel::RecallRow);

    Command_Normal_ClearHistory =
        look::Button(this, QStringLiteral("清除历史"), QStringLiteral("清除全部历史记录"), kHistoryLeft, 444,
                     kHistoryWidth, 30);
    Command_Normal_ClearHistory->setObjectName(QStringLiteral("Command_Normal_ClearHistory"));
    Command_Normal_ClearHistory->setProperty("role", QStringLiteral("small"));
    Command_Normal_ClearHistory->setFocusPolicy(Qt::NoFocus);
    // Comes after the clear button is made, because FillHistory also enables or disables it.
    FillHistory();
    connect(Command_Normal_ClearHistory, &QPushButton::clicked, this, [this] {
        ClearHistory();
        setFocus();
    });
}

// Rows are added in the order of store_.Entries(), while HistoryAdded inserts at the top, so the
// store has to hand over the newest entry first for the two to agree. New rows start out visible:
// with a search text in the box, FilterHistory must follow.
void NormalPanel::FillHistory() {
    List_Normal_History->clear();
    for (const StoredEntry& entry : store_.Entries()) List_Normal_History->addItem(HistoryRow(entry));
    Command_Normal_ClearHistory->setEnabled(!store_.Entries().empty());
}

void NormalPanel::BuildNotices() {
    // Over the bottom of the list: its newest rows, at the top, stay in sight.
    Label_Normal_SaveNotice =
        new panelkit::SaveNotice(this, QStringLiteral("Label_Normal_SaveNotice"), QStringLiteral("历史记录"));
    // 398 + 38 = 436 is the lower edge of the list, 62 + 374.
    Label_Normal_SaveNotice->setGeometry(kHistoryLeft, 398, kHistoryWidth, 38);
    // The renamed file is tested first because that case carries a read problem too; the other way
    // round the user would not learn the file's new name.
    if (!store_.SetAsidePath().isEmpty())
        Label_Normal_SaveNotice->Tell(
            QStringLiteral("历史记录文件有问题（%1），原文件已改名为：%2")
                .arg(store_.ReadProblem(), QDir::toNativeSeparators(store_.SetAsidePath())));
    else if (!store_.ReadProblem().isEmpty())
        Label_Normal_SaveNotice->Tell(
            QStringLiteral("未能读取历史记录：%1。文件夹：%2")
                .arg(store_.ReadProblem(), QDir::toNativeSeparators(store_.Folder())));

    // Where the cleared list was.
    Frame_Normal_Undo = new panelkit::UndoBar(
        this, QStringLiteral("Normal"),
        [this] {
            // The order counts: the store gets its entries back, the list is rebuilt from them,
            // and then the search text hides the rows that do not match.
            store_.UndoClear();
            FillHistory();
            FilterHistory();
        },
        [this] { Label_Normal_SaveNotice->Report(store_.FinishClear(), store_.Folder()); });
    Frame_Normal_Undo->setGeometry(kHistoryLeft, 62, kHistoryWidth, 30);
}

void NormalPanel::BuildMenus() {
    // Menus pop up without blocking: the calculator goes on behind them.
    Menu_Normal_Display = new QMenu(this);
    Menu_Normal_Display->setObjectName(QStringLiteral("Menu_Normal_Display"));
    // The shortcut tells the user the key. With the focus on the panel the key press itself comes
    // through keyPressEvent, because event() claims it before shortcuts are tried.
    QAction* copy = Menu_Normal_Display->addAction(QStringLiteral("复制"), this, &NormalPanel::CopyResult);
    copy->setObjectName(QStringLiteral("Action_Normal_Copy"));
    copy->setShortcut(QKeySequence::Copy);
    QAction* paste = Menu_Normal_Display->addAction(QStringLiteral("粘贴"), this, &NormalPanel::PasteNumber);
    paste->setObjectName(QStringLiteral("Action_Normal_Paste"));
    paste->setShortcut(QKeySequence::Paste);
    Label_Normal_Result->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Label_Normal_Result, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Menu_Normal_Display->popup(Label_Normal_Result->mapToGlobal(at)); });

    Menu_Normal_History = new QMenu(this);
    Menu_Normal_History->setObjectName(QStringLiteral("Menu_Normal_History"));
    QAction* copyRow = Menu_Normal_History->addAction(
        QStringLiteral("复制"), this, [this] { CopyRow(List_Normal_History->currentItem()); });
    copyRow->setObjectName(QStringLiteral("Action_Normal_CopyHistory"));
    // For a list, the position comes in coordinates of its viewport, which is what itemAt expects
    // and why the popup is mapped from the viewport too.
    connect(List_Normal_History, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QListWidgetItem* item = List_Normal_History->itemAt(at);
        if (item == nullptr) item = List_Normal_History->currentItem();  // the menu key
        if (item == nullptr) return;
        // The copy action reads currentItem when it is chosen, so the row under the pointer has to
        // become the current one first.
        List_Normal_History->setCurrentItem(item);
        Menu_Normal_History->popup(List_Normal_History->viewport()->mapToGlobal(at));
    });
}

// The text holds two lines, the expression and the result, and FilterHistory searches it. The
// value under Qt::UserRole is the number itself, so recalling and copying do not depend on the
// rounded, grouped result. The engine's expression already ends in =, so the tooltip reads like 1
// + 2 = 3. The caller has to put the row into a list, which then owns it.
QListWidgetItem* NormalPanel::HistoryRow(const StoredEntry& entry) const {
    auto* row = new QListWidgetItem(entry.expression + QLatin1Char('\n') + entry.result);
    row->setToolTip(entry.expression + QLatin1Char(' ') + entry.result);
    row->setData(Qt::UserRole, entry.value);
    // What a screen reader says for the row.
    row->setData(Qt::AccessibleTextRole, entry.expression + QLatin1Char(' ') + entry.result);
    return row;
}

// item is null when no row is current. A stored value that does not parse leaves the engine as it
// is, but the focus still goes back to the panel.
void NormalPanel::RecallRow(QListWidgetItem* item) {
    if (item == nullptr) return;
    if (const auto value = exact::Decimal::Parse(item->data(Qt::UserRole).toString().toStdString()))
        engine_.Recall(*value);
    setFocus();
}

void NormalPanel::CopyRow(QListWidgetItem* item) {
    if (item != nullptr) QGuiApplication::clipboard()->setText(item->data(Qt::UserRole).toString());
}

void NormalPanel::FilterHistory() {
    // Matches the expression or the result, with or without the grouping commas.
    const QString needle = Text_Normal_HistorySearch->text().trimmed();
    // 1234 finds a row with 1,234 because the commas are dropped on both sides. A search for a
    // comma alone leaves bare empty, and since every text contains the empty one, the match below
    // leaves it out then.
    QString bare = needle;
    bare.remove(QLatin1Char(','));
    // Rows are hidden, not removed, so count() still covers the whole history and HistoryAdded can
    // hold it to the cap. The line break becomes a space so that a search such as = 3 can run from
    // the expression into the result.
    for (int i = 0; i < List_Normal_History->count(); ++i) {
        QListWidgetItem* row = List_Normal_History->item(i);
        QString text = row->text();
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        QString bareText = text;
        bareText.remove(QLatin1Char(','));
        const bool match = needle.isEmpty() || text.contains(needle, Qt::CaseInsensitive) ||
                           (!bare.isEmpty() && bareText.contains(bare, Qt::CaseInsensitive));
        row->setHidden(!match);
    }
}

// True means the key is used up and the list does not see it; false lets the list act on it. Enter
// is tested before KeyForPress, otherwise it could reach the engine as a calculator key.
bool NormalPanel::HistoryKey(QKeyEvent* e) {
    // The list keeps its moving keys; Enter recalls the selected result,
    // Ctrl+C copies it, other calculator keys go on to the calculator.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        RecallRow(List_Normal_History->currentItem());
        return true;
    }
    if (e->matches(QKeySequence::Copy)) {
        CopyRow(List_Normal_History->currentItem());
        return true;
    }
    if (Frame_Normal_Undo->TakeKey(*e)) return true;
    if (const std::optional<Key> key = KeyForPress(e->key(), e->modifiers())) {
        // The focus leaves the list with the first calculator key, so the rest of the number is
        // typed straight into the panel.
        setFocus();
        engine_.Press(*key);
        return true;
    }
    return false;
}

// Takes the focus back from the search box or the list, which would otherwise keep getting the
// keys after a click on the keypad.
void NormalPanel::OnKey(Key key) {
    engine_.Press(key);
    setFocus();
}

// The colour is set on every call, so the red of an error goes with the next result. The text has
// to be in the label before FitResultFont measures it.
void NormalPanel::ShowResult(const std::string& text, bool isError) {
    panels::SetReadout(Label_Normal_Result, Q(text),
                       isError ? panels::Announce::Alert : panels::Announce::Normal);
    QPalette pal = Label_Normal_Result->palette();
    pal.setColor(QPalette::WindowText, isError ? look::kRed : QColor(Qt::black));
    Label_Normal_Result->setPalette(pal);
    FitResultFont();
}

void NormalPanel::FitResultFont() {
    // The largest size up to the normal one at which the whole number fits.
    QFont f = Label_Normal_Result->font();
    f.setBold(true);
    // 332 - 28 - 4 leaves 300 pixels. The loop tries 26 points, then 25 and so on; if nothing
    // fits, f is left at 8.
    const int room = Label_Normal_Result->width() - 4;
    for (int size = kResultPointSize; size >= 8; --size) {
        f.setPointSize(size);
        if (QFontMetrics(f).horizontalAdvance(Label_Normal_Result->text()) <= room) break;
    }
    Label_Normal_Result->setFont(f);
}

void NormalPanel::ShowExpression(const std::string& text) {
    panels::SetReadout(Label_Normal_Expression, Q(text));
}

// M+, M− and MS stay enabled, since they work on an empty memory as well.
void NormalPanel::ShowMemory(bool hasMemory) {
    Label_Normal_Memory->setVisible(hasMemory);
    Command_Normal_Key(static_cast<int>(Key::MemoryClear))->setEnabled(hasMemory);
    Command_Normal_Key(static_cast<int>(Key::MemoryRecall))->setEnabled(hasMemory);
}

void NormalPanel::HistoryAdded(const HistoryItem& item) {
    // A new entry ends the offer to bring a cleared history back.
    Frame_Normal_Undo->Lapse();
    // Kept on disk first: a calculation shown is a calculation saved, or the
    // panel says it is not (and tries again with the next one).
    const StoredEntry entry{Q(item.expression), Q(item.result), Q(item.value.ToString())};
    Label_Normal_SaveNotice->Report(store_.Add(entry), store_.Folder());
    List_Normal_History->insertItem(0, HistoryRow(entry));
    // takeItem hands the row over to the caller, so it has to be deleted here. The oldest rows are
    // at the bottom.
    while (List_Normal_History->count() > HistoryStore::kCap)
        delete List_Normal_History->takeItem(List_Normal_History->count() - 1);
    // The new row is filtered like the others and stays hidden if it does not match the search
    // text.
    FilterHistory();
    List_Normal_History->scrollToTop();
    Command_Normal_ClearHistory->setEnabled(true);
}

void NormalPanel::ClearHistory() {
    // Gone from sight at once; from the disk only when the undo lapses.
    const int count = store_.HoldClear();
    List_Normal_History->clear();
    Command_Normal_ClearHistory->setEnabled(false);
    // The undo bar later calls either UndoClear or FinishClear through the callbacks set in
    // BuildNotices. With nothing held there is nothing to offer, and the hold is ended at once.
    if (count > 0)
        Frame_Normal_Undo->Offer(count);
    else
        store_.FinishClear();
}

// Qt asks with ShortcutOverride before it tries shortcuts; accepting it makes the key arrive as a
// normal key press. The keys tested here should therefore be those that keyPressEvent handles, or
// a shortcut would be blocked for nothing. While another tab is in front, the window keeps its
// shortcuts.
bool NormalPanel::event(QEvent* e) {
    // Keys the calculator uses go to it before any shortcut of the window.
    if (e->type() == QEvent::ShortcutOverride && HostInFront()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Paste) ||
            Frame_Normal_Undo->WantsKey(*k) || KeyForPress(k->key(), k->modifiers()).has_value()) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void NormalPanel::keyPressEvent(QKeyEvent* e) {
    // Keys that reach the panel while another tab is in front are not for it.
    if (!HostInFront()) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        CopyResult();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        PasteNumber();
        return;
    }
    // The undo bar is asked before the keypad, as in HistoryKey, so while it takes a key the
    // engine does not get it.
    if (Frame_Normal_Undo->TakeKey(*e)) return;
    if (const std::optional<Key> key = KeyForPress(e->key(), e->modifiers())) {
        engine_.Press(*key);
        return;
    }
    // The base class ignores the event, which lets an unknown key go on to the parent widget.
    QWidget::keyPressEvent(e);
}

void NormalPanel::contextMenuEvent(QContextMenuEvent* e) {
    // The menu key (or a right-click beside the keys) offers copy and paste.
    Menu_Normal_Display->popup(e->reason() == QContextMenuEvent::Keyboard
                                   ? Label_Normal_Result->mapToGlobal(Label_Normal_Result->rect().center())
                                   : e->globalPos());
}

// A click beside the keys takes the focus out of the search box or the list.
void NormalPanel::mousePressEvent(QMouseEvent* e) {
    setFocus();
    QWidget::mousePressEvent(e);
}

// Only a key that HistoryKey used is held back. The host's events are merely watched and go on to
// the host.
bool NormalPanel::eventFilter(QObject* watched, QEvent* e) {
    if (watched == List_Normal_History && e->type() == QEvent::KeyPress &&
        HistoryKey(static_cast<QKeyEvent*>(e)))
        return true;
    // The widgets inside keep their fixed places, so a larger host only shows more background.
    if (watched == host_ && e->type() == QEvent::Resize) setGeometry(host_->rect());
    // The program shows a tab by raising its container: the keyboard then
    // belongs to the calculator.
    if (watched == host_ && e->type() == QEvent::ZOrderChange && HostInFront() && window()->isActiveWindow())
        setFocus();
    return QWidget::eventFilter(watched, e);
}

bool NormalPanel::HostInFront() const { return panelkit::HostInFront(host_); }

// CopyText is empty while an error shows, so an error message does not replace what is on the
// clipboard.
void NormalPanel::CopyResult() {
    const std::string text = engine_.CopyText();
    if (!text.empty()) QGuiApplication::clipboard()->setText(Q(text));
}

void NormalPanel::PasteNumber() {
    // A text that is no number is refused and changes nothing.
    engine_.Paste(QGuiApplication::clipboard()->text().toStdString());
}

}  // namespace tallora::numpane
