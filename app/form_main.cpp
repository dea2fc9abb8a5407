#include "form_main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <variant>

#include "about_box.h"
#include "banner_host.h"
#include "common/qt/resource_root.h"
#include "common/qtcore/help_figures.h"
#include "common/widgets/look.h"
#include "help_dialog.h"
#include "pictures.h"
#include "tab_column.h"
#include "tab_table.h"
#include "vendor_address.h"

namespace {

int TabCount() { return static_cast<int>(tallora::TabTable().size()); }

// Puts a window of the program beside the main window, on the side with
// more room, so it hides as little as it can of the page the user is reading
// about (it stays above the main window); on a narrow screen it keeps to the
// screen's edge.
void PlaceBeside(QWidget* window) {
    const QWidget* main = window->parentWidget();
    const QScreen* screen = main->screen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const QRect frame = main->frameGeometry();
    const int gap = 8;
    const int y =
        std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - window->height()));
    const bool right = room.right() - frame.right() >= frame.left() - room.left();
    const int x = right ? std::min(frame.right() + 1 + gap, room.right() + 1 - window->width())
                        : std::max(frame.left() - gap - window->width(), room.left());
    window->move(x, y);
}

// The first control of a page that Tab would reach, or nullptr when it has none.
QWidget* FirstInput(QWidget* container) {
    for (QWidget* w = container->nextInFocusChain(); w != container; w = w->nextInFocusChain()) {
        if (!container->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(container)) return w;
    }
    return nullptr;
}

// The step down the tab column a key asks for: Ctrl+Tab and Ctrl+PgDn one
// down, Ctrl+Shift+Tab (Backtab with Ctrl and Shift, as Qt reports it) and
// Ctrl+PgUp one up; 0 for any other key.
int ColumnStep(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier,
                                ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    switch (key->key()) {
        case Qt::Key_Tab:
            return mods == ctrl ? 1 : mods == ctrlShift ? -1 : 0;
        case Qt::Key_Backtab:
            return mods == ctrl || mods == ctrlShift ? -1 : 0;
        case Qt::Key_PageDown:
            return mods == ctrl ? 1 : 0;
        case Qt::Key_PageUp:
            return mods == ctrl ? -1 : 0;
        default:
            return 0;
    }
}

// The tab keys belong to the window, wherever the focus is in it: they are
// taken before any control sees them, so no control (a panel's own tab
// widget, a list) uses them for itself. Not a shortcut: X11's shortcut map
// does not recognise Ctrl+Shift+Tab, and a control may claim a shortcut's key.
class TabKeys : public QObject {
  public:
    explicit TabKeys(Form_Main* window) : QObject(window), window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
        if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_) return false;
        const int step = ColumnStep(static_cast<QKeyEvent*>(event));
        if (step == 0) return false;
        // Asked first whether the key is a shortcut: it is not, so it
        // arrives as a key press, here.
        event->accept();
        if (type == QEvent::KeyPress) window_->SwitchPage(window_->NeighbourTab(step));
        return true;
    }

  private:
    Form_Main* window_;
};

}  // namespace

Form_Main::Form_Main(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form_Main"));
    // In start-up order, which Form_Load and Form_Unload follow.
    for (const tallora::TabRow* row : tallora::TabsByTurn()) tabs_.emplace_back().row = row;
    buildWindow();
    buildTabs();
    buildContainers();

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update->setInterval(5000);
    // Tab presses are taken in eventFilter (MouseDown of Picture_Tab and
    // Label_Tab, any button); each page binds its own controls in its factory.
    connect(Timer_Update, &QTimer::timeout, this, &Form_Main::Timer_Update_Timer);

    buildPages();
    buildTabKeys();
    buildHelpLinks();
}

Form_Main::~Form_Main() { Form_Unload(); }

void Form_Main::buildWindow() {
    setWindowTitle(QString::fromUtf8(kMainCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(695, 567);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, tallora::look::kBack);
    setPalette(pal);
    // paintEvent covers every pixel: no fill of the system background first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* ad = new BannerHost(this);
    ad->setObjectName(QStringLiteral("WebBrowser_AD"));
    ad->setGeometry(0, 0, 695, 59);
    WebBrowser_AD = ad;

    Image_Border = new tallora::pictures::BorderImage(this);
    Image_Border->setObjectName(QStringLiteral("Image_Border"));
    Image_Border->setGeometry(126, 68, 561, 491);
}

void Form_Main::paintEvent(QPaintEvent*) {
    QPainter p(this);
    tallora::pictures::PaintBackground(p, width(), height());
}

void Form_Main::buildTabs() {
    const QPixmap selected = tallora::pictures::Tab(true);
    const QPixmap normal = tallora::pictures::Tab(false);
    // By index, so the column's elements come in index order whatever the table's order.
    for (int i = 0; i < TabCount(); ++i) {
        const tallora::TabRow& row = *tallora::TabAt(i);
        const QString caption = QString::fromUtf8(row.caption);
        auto* pic = Picture_Tab.add(i, new QLabel(this));
        pic->setGeometry(7, 74 + 44 * (row.place - 1), 120, 40);
        pic->setPixmap(i == 0 ? selected : normal);
        pic->setAccessibleName(caption);
        pic->installEventFilter(this);

        auto* label = Label_Tab.add(i, new QLabel(caption, pic));
        label->setGeometry(0, 0, 112, 40);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setAccessibleName(caption);
        label->installEventFilter(this);
    }

    // The column as one keyboard stop, above the pictures.
    std::vector<TabColumn::Tab> column;
    for (const tallora::TabRow& row : tallora::TabTable())
        column.push_back({row.index, QRect(0, 44 * (row.place - 1), 120, 40)});
    tabColumn_ = new TabColumn(this, std::move(column));
    tabColumn_->setGeometry(7, 74, 120, 44 * TabCount());
    tabColumn_->onOpen = [this](int index) { SwitchPage(index); };
}

void Form_Main::buildTabKeys() {
    // Ctrl+Tab and Ctrl+PgDn walk down the column, Ctrl+Shift+Tab and Ctrl+PgUp up,
    // round at the ends, wherever the focus is in the window.
    new TabKeys(this);
}

void Form_Main::buildHelpLinks() {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &Form_Main::ShowHelp);

    // Two small links in the free corner under the tab column. They take no
    // Tab stop, so Tab keeps walking the column and the page in front; the
    // keyboard has F1, and the help has its own 关于 button.
    const auto link = [this](const QString& caption, const QString& tip, int x) {
        auto* b = new QPushButton(caption, this);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        QFont font = b->font();
        font.setUnderline(true);
        b->setFont(font);
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, tallora::look::kBlue);
        b->setPalette(pal);
        b->setToolTip(tip);
        b->setAccessibleName(caption);
        b->setAccessibleDescription(tip);
        b->setGeometry(x, 522, 52, 24);
        return b;
    };
    Command_Main_Help = link(QStringLiteral("帮助"), QStringLiteral("本页的帮助（F1）"), 14);
    Command_Main_Help->setObjectName(QStringLiteral("Command_Main_Help"));
    Command_Main_About =
        link(QStringLiteral("关于"), QStringLiteral("关于 Tallora：版本、许可、数据文件夹和更新地址"), 70);
    Command_Main_About->setObjectName(QStringLiteral("Command_Main_About"));
    connect(Command_Main_Help, &QPushButton::clicked, this, &Form_Main::ShowHelp);
    connect(Command_Main_About, &QPushButton::clicked, this, &Form_Main::ShowAbout);
}

void Form_Main::ShowHelp() {
    const Tab* tab = findTab(CurrentTab);
    if (tab == nullptr) return;
    if (!help_) {
        help_ = new tallora::help::HelpDialog(this);
        connect(help_, &tallora::help::HelpDialog::aboutRequested, this, &Form_Main::ShowAbout);
        PlaceBeside(help_);
    }
    // Read anew at each F1: the page may have changed the figures it uses.
    help_->ShowPage(tallora::help::PageKey(tab->container->objectName()),
                    QString::fromUtf8(tab->row->caption),
                    tab->container->property(tallora::kHelpFiguresProperty).toString());
    help_->show();
    help_->raise();
    help_->activateWindow();
}

tallora::help::HelpDialog* Form_Main::HelpWindow() const { return help_; }

tallora::AboutBox* Form_Main::AboutWindow() const { return about_; }

void Form_Main::ShowAbout() {
    if (!about_)
        about_ = new tallora::AboutBox(this);
    else
        about_->Refresh();
    about_->show();
    about_->raise();
    about_->activateWindow();
}

int Form_Main::NeighbourTab(int step) const {
    const std::span<const tallora::TabRow> column = tallora::TabTable();
    const int n = static_cast<int>(column.size());
    auto at = std::find_if(column.begin(), column.end(), [this](auto& r) { return r.index == CurrentTab; });
    // From a mark outside the column the walk starts at either end.
    const int from = at == column.end() ? (step > 0 ? -1 : n) : static_cast<int>(at - column.begin());
    return column[((from + step) % n + n) % n].index;
}

void Form_Main::buildContainers() {
    // The ten pages lie in one stack of their own. A panel's container must be
    // a native window (the panel finds it by its handle), and Qt makes the
    // siblings of a native widget native too, so they keep stacking right.
    // Native windows are slow to make: the own pages therefore share one
    // layer in the stack, which is the only sibling the panel pages have
    // besides each other. Bringing a page to the front raises it, and its
    // layer when it is one of ours.
    pageStack_ = new QWidget(this);
    pageStack_->setObjectName(QStringLiteral("PageStack"));
    pageStack_->setGeometry(130, 74, 553, 483);
    // Opaque like the pages it holds, so a repaint inside a page leaves the
    // window's background and frame beneath it alone.
    tallora::look::PaintBack(pageStack_);
    ownPages_ = new QWidget(pageStack_);
    ownPages_->setObjectName(QStringLiteral("OwnPages"));
    ownPages_->setGeometry(0, 0, 553, 483);
    // Opaque, so that a repaint inside an own page (the countdown's tick)
    // does not also repaint the panels lying behind the layer.
    tallora::look::PaintBack(ownPages_);
    // Created from the last index down, so that tab 0's container ends up in front.
    for (int i = TabCount() - 1; i >= 0; --i) {
        Tab& tab = *std::find_if(tabs_.begin(), tabs_.end(), [i](const Tab& t) { return t.row->index == i; });
        const bool panel = std::holds_alternative<tallora::PanelTab>(tab.row->content);
        auto* c = new QWidget(panel ? pageStack_ : ownPages_);
        c->setObjectName(QString::fromLatin1(tab.row->container));
        c->setAccessibleName(QString::fromUtf8(tab.row->caption));
        c->setGeometry(0, 0, 553, 483);
        tallora::look::PaintBack(c);
        tab.container = c;
    }
    BringToFront(PageContainer(0));
}

void Form_Main::buildPages() {
    for (Tab& tab : tabs_) {
        if (const auto* own = std::get_if<tallora::OwnPageTab>(&tab.row->content)) {
            tab.page = own->make(tallora::PageHost{tab.container});
        } else {
            const auto& panel = std::get<tallora::PanelTab>(tab.row->content);
            tab.panel = std::make_unique<PanelHost>(QString::fromLatin1(panel.library));
        }
    }
}

void Form_Main::BringToFront(QWidget* container) {
    // Only the page in front is shown: the pages behind keep their contents,
    // their place in the stack and their timers, but no control of theirs can
    // take the focus or a key. Shown before it is raised, since a panel takes
    // the keyboard when its raised container is in front.
    QWidget* before = focusWidget();
    const bool own = container->parentWidget() == ownPages_;
    if (own) ownPages_->show();
    container->show();
    container->raise();
    if (own) ownPages_->raise();

    // Keys typed next go to the page now in front, unless the user is walking
    // the tab column or the page (a panel) took them itself. Moved before the
    // old page hides, so the focus never wanders through other controls.
    QWidget* now = focusWidget();
    if (before != tabColumn_ && !(now != nullptr && container->isAncestorOf(now)))
        if (QWidget* first = FirstInput(container)) first->setFocus(Qt::TabFocusReason);

    for (const Tab& tab : tabs_)
        if (tab.container != container) tab.container->hide();
    if (!own) ownPages_->hide();
}

const Form_Main::Tab* Form_Main::findTab(int index) const {
    auto it =
        std::find_if(tabs_.begin(), tabs_.end(), [index](const Tab& t) { return t.row->index == index; });
    return it == tabs_.end() ? nullptr : &*it;
}

QWidget* Form_Main::PageContainer(int index) const {
    const Tab* tab = findTab(index);
    return tab ? tab->container : nullptr;
}

QWidget* Form_Main::PageContainer(QStringView objectName) const {
    for (const Tab& tab : tabs_)
        if (tab.container->objectName() == objectName) return tab.container;
    return nullptr;
}

QWidget* Form_Main::FrontPage() const {
    // The last child of a stack is drawn on top of its siblings.
    auto topOf = [](const QWidget* parent) -> QWidget* {
        const QObjectList& kids = parent->children();
        for (auto it = kids.crbegin(); it != kids.crend(); ++it)
            if (auto* w = qobject_cast<QWidget*>(*it)) return w;
        return nullptr;
    };
    QWidget* top = topOf(pageStack_);
    return top == ownPages_ ? topOf(ownPages_) : top;
}

void Form_Main::SwitchPage(int index) {
    CurrentTab = index;
    const QString folder = tallora::ResourceRoot() + QStringLiteral("/Res/Image/");
    for (int i = 0; i < TabCount(); ++i) {
        const bool selected = (i == CurrentTab);
        // Read anew at every switch; a missing or unreadable image falls back
        // to the drawn look so the tab stays recognisable.
        QPixmap pm(folder + (selected ? QStringLiteral("Tab_Down.jpg") : QStringLiteral("Tab_Normal.jpg")));
        if (pm.isNull()) pm = tallora::pictures::Tab(selected);
        Picture_Tab(i)->setPixmap(pm);
        if (selected) {
            tabColumn_->setCurrent(i);
            BringToFront(PageContainer(i));
        }
    }
}

bool Form_Main::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (const auto& [i, w] : Picture_Tab.items()) {
            if (watched == w || watched == Label_Tab(i)) {
                SwitchPage(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form_Main::step(std::string_view name) {
    if (onStep) onStep(name);
}

void Form_Main::Form_Load() {
    step("LoadAdBanner");
    LoadAdBanner();
    // The own pages' initialisers, then the panels', each in start-up order.
    for (Tab& tab : tabs_) {
        const auto* own = std::get_if<tallora::OwnPageTab>(&tab.row->content);
        if (own == nullptr || own->initStep == nullptr) continue;
        step(own->initStep);
        tab.page->Init();
    }
    InitPanels();
    Timer_Update->start();
}

void Form_Main::InitPanels() {
    for (Tab& tab : tabs_) {
        const auto* panel = std::get_if<tallora::PanelTab>(&tab.row->content);
        if (panel == nullptr) continue;
        step(panel->initStep);
        tab.panel->Init(tab.container);
    }
}

void Form_Main::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Timer_Update->stop();
    // The same order as at start-up, not reversed.
    for (Tab& tab : tabs_) {
        const auto* panel = std::get_if<tallora::PanelTab>(&tab.row->content);
        if (panel == nullptr) continue;
        step(panel->unInitStep);
        tab.panel->UnInit();
    }
}

void Form_Main::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void Form_Main::setPanelFolder(const QString& folder) {
    for (Tab& tab : tabs_)
        if (tab.panel) tab.panel->setFolder(folder);
    updater_.setFolder(folder);
}

// The page is fetched in the background once the window has been painted;
// the window is shown without waiting.
void Form_Main::LoadAdBanner() { WebBrowser_AD->Navigate(AdPageAddress()); }

void Form_Main::Timer_Update_Timer() {
    // Off first, so no second tick can reach here, also while the update call runs.
    Timer_Update->stop();
    updater_.BeginUpdate(UpdateManifestAddress());
}
