#include "help_dialog.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "common/qt/resource_root.h"
#include "readout.h"

namespace tallora::help {
namespace {

// Where a page's file takes the shared keys and the page's own text.
constexpr QLatin1StringView kWindowKeysMark("<!--tallora:window-keys-->");
constexpr QLatin1StringView kFiguresMark("<!--tallora:figures-->");
// Folders the files name, filled in with this user's.
constexpr QLatin1StringView kDataFolder("@DATA_FOLDER@");
constexpr QLatin1StringView kConfigFolder("@CONFIG_FOLDER@");

QString HelpFolder() { return ResourceRoot() + QStringLiteral("/Res/Help/"); }

bool ReadUtf8(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

// The page's own text: each line a paragraph, as plain text.
QString Paragraphs(const QString& figures) {
    QString html;
    for (const QString& line : figures.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        html += QStringLiteral("<p>") + line.trimmed().toHtmlEscaped() + QStringLiteral("</p>\n");
    return html;
}

}  // namespace

QString PageKey(const QString& containerName) {
    QString key = containerName;
    if (key.startsWith(QLatin1String("Picture_"))) key.remove(0, 8);
    return key.toLower();
}

QString HelpFile(const QString& key) { return HelpFolder() + key + QStringLiteral(".html"); }

QString PageHtml(const QString& key, const QString& figures, const ProgramInfo& info) {
    QString html;
    if (!ReadUtf8(HelpFile(key), html)) {
        return QStringLiteral("<p>没有找到本页的帮助文件：</p><p>%1</p>")
            .arg(QDir::toNativeSeparators(HelpFile(key)).toHtmlEscaped());
    }
    QString keys;
    if (ReadUtf8(HelpFolder() + QStringLiteral("window-keys.html"), keys))
        html.replace(kWindowKeysMark, keys);
    html.replace(kDataFolder, info.data.toHtmlEscaped());
    html.replace(kConfigFolder, info.config.toHtmlEscaped());
    const QString own = Paragraphs(figures);
    if (!own.isEmpty()) {
        if (html.contains(kFiguresMark)) {
            html.replace(kFiguresMark, own);
        } else {
            const qsizetype end = html.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
            html.insert(end < 0 ? html.size() : end,
                        QStringLiteral("<h2>计算所用的数据及其日期</h2>\n") + own);
        }
    }
    return html;
}

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_Help"));
    resize(560, 560);

    auto* findCaption = new QLabel(QStringLiteral("查找："), this);
    Text_Help_Find = new QLineEdit(this);
    Text_Help_Find->setObjectName(QStringLiteral("Text_Help_Find"));
    Text_Help_Find->setAccessibleName(QStringLiteral("查找"));
    Text_Help_Find->setToolTip(QStringLiteral("在本页帮助中查找：输入文字后按 Enter 或 F3"));
    Text_Help_Find->setAccessibleDescription(Text_Help_Find->toolTip());
    Text_Help_Find->setClearButtonEnabled(true);
    findCaption->setBuddy(Text_Help_Find);

    Command_Help_FindNext = new QPushButton(QStringLiteral("查找下一处"), this);
    Command_Help_FindNext->setObjectName(QStringLiteral("Command_Help_FindNext"));
    Command_Help_FindNext->setToolTip(QStringLiteral("查找下一处（Enter 或 F3）"));
    Command_Help_FindPrevious = new QPushButton(QStringLiteral("查找上一处"), this);
    Command_Help_FindPrevious->setObjectName(QStringLiteral("Command_Help_FindPrevious"));
    Command_Help_FindPrevious->setToolTip(QStringLiteral("查找上一处（Shift+F3）"));

    Label_Help_FindStatus = new QLabel(this);
    Label_Help_FindStatus->setObjectName(QStringLiteral("Label_Help_FindStatus"));
    Label_Help_FindStatus->setAccessibleName(QStringLiteral("查找结果"));
    Label_Help_FindStatus->setTextFormat(Qt::PlainText);  // it quotes what the user typed
    panels::MarkReadout(Label_Help_FindStatus);

    Text_Help_Page = new QTextBrowser(this);
    Text_Help_Page->setObjectName(QStringLiteral("Text_Help_Page"));
    Text_Help_Page->setAccessibleName(QStringLiteral("帮助内容"));
    Text_Help_Page->setOpenLinks(false);
    // Keyboard users read the page with the caret, as in a document.
    Text_Help_Page->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    // A found text stays marked while the focus is back in the find field.
    QPalette pal = Text_Help_Page->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    Text_Help_Page->setPalette(pal);
    connect(Text_Help_Page, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.hasFragment() && url.path().isEmpty()) Text_Help_Page->scrollToAnchor(url.fragment());
    });

    Command_Help_About = new QPushButton(QStringLiteral("关于 Tallora"), this);
    Command_Help_About->setObjectName(QStringLiteral("Command_Help_About"));
    Command_Help_About->setToolTip(QStringLiteral("版本、许可、数据文件夹和更新地址"));
    Command_Help_Close = new QPushButton(QStringLiteral("关闭"), this);
    Command_Help_Close->setObjectName(QStringLiteral("Command_Help_Close"));
    Command_Help_Close->setToolTip(QStringLiteral("关闭帮助（Esc）"));
    for (QPushButton* b :
         {Command_Help_FindNext, Command_Help_FindPrevious, Command_Help_About, Command_Help_Close}) {
        b->setAccessibleName(b->text());
        b->setAccessibleDescription(b->toolTip());
        b->setAutoDefault(false);
    }
    // Enter anywhere but on another button finds the next place.
    Command_Help_FindNext->setDefault(true);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findCaption);
    findRow->addWidget(Text_Help_Find, 1);
    findRow->addWidget(Command_Help_FindNext);
    findRow->addWidget(Command_Help_FindPrevious);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command_Help_About);
    buttons->addStretch(1);
    buttons->addWidget(Command_Help_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(Label_Help_FindStatus);
    layout->addWidget(Text_Help_Page, 1);
    layout->addLayout(buttons);

    connect(Command_Help_FindNext, &QPushButton::clicked, this, [this] { FindNext(false); });
    connect(Command_Help_FindPrevious, &QPushButton::clicked, this, [this] { FindNext(true); });
    connect(Command_Help_About, &QPushButton::clicked, this, &HelpDialog::aboutRequested);
    connect(Command_Help_Close, &QPushButton::clicked, this, &QDialog::close);
    connect(Text_Help_Find, &QLineEdit::textChanged, this, [this] { setStatus(QString()); });
    const auto key = [this](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_F3), [this] { FindNext(false); });
    key(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { FindNext(true); });
    key(QKeySequence::Find, [this] {
        Text_Help_Find->setFocus(Qt::ShortcutFocusReason);
        Text_Help_Find->selectAll();
    });
}

void HelpDialog::ShowPage(const QString& key, const QString& caption, const QString& figures) {
    key_ = key;
    setWindowTitle(QStringLiteral("Tallora 帮助 - ") + caption);
    setAccessibleName(QStringLiteral("帮助 - ") + caption);
    Text_Help_Page->setAccessibleDescription(caption);
    Text_Help_Page->setHtml(PageHtml(key, figures, CurrentProgramInfo()));
    setStatus(QString());
}

bool HelpDialog::FindNext(bool backward) {
    const QString text = Text_Help_Find->text();
    if (text.isEmpty()) {
        setStatus(QStringLiteral("请先输入要查找的文字"));
        Text_Help_Find->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QTextDocument* doc = Text_Help_Page->document();
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor hit = doc->find(text, Text_Help_Page->textCursor(), flags);
    bool wrapped = false;
    if (hit.isNull()) {
        QTextCursor from(doc);
        if (backward) from.movePosition(QTextCursor::End);
        hit = doc->find(text, from, flags);
        wrapped = true;
    }
    if (hit.isNull()) {
        setStatus(QStringLiteral("未找到“%1”").arg(text));
        return false;
    }
    Text_Help_Page->setTextCursor(hit);
    Text_Help_Page->ensureCursorVisible();

    int count = 0, at = 0;
    for (QTextCursor c = doc->find(text, 0); !c.isNull(); c = doc->find(text, c)) {
        ++count;
        if (c.selectionStart() == hit.selectionStart()) at = count;
    }
    QString status = QStringLiteral("第 %1 处，共 %2 处").arg(at).arg(count);
    if (wrapped && count > 1)
        status += backward ? QStringLiteral("（已从结尾继续）") : QStringLiteral("（已从开头继续）");
    setStatus(status);
    return true;
}

void HelpDialog::setStatus(const QString& text) { panels::SetReadout(Label_Help_FindStatus, text); }

}  // namespace tallora::help
