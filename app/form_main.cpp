#include "form_main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>

#include "ad_banner.h"
#include "bindings/bindings.h"
#include "common/qt/look.h"
#include "common/qt/sound.h"
#include "pages/bank/bank_page.h"
#include "pages/bearing/bearing_page.h"
#include "pages/body/body_page.h"
#include "pages/car/car_page.h"
#include "pages/house/house_page.h"
#include "pages/life/life_page.h"
#include "pages/stock/stock_page.h"
#include "pictures.h"
#include "vendor_address.h"

Form_Main::Form_Main(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form_Main"));
    buildWindow();
    buildTabs();
    buildContainers();

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update->setInterval(5000);
    Timer_Life = new QTimer(this);
    Timer_Life->setObjectName(QStringLiteral("Timer_Life"));
    Timer_Life->setInterval(1000);

    Stock = new StockPage(Picture_Stock);
    Car = new CarPage(Picture_Car);
    Bank = new BankPage(Picture_Bank);
    House = new HousePage(Picture_House);
    Life = new LifePage(Picture_Life, Timer_Life);
    Bearing = new BearingPage(Picture_Bearing);
    Body = new BodyPage(Picture_Body);

    BindEvents(*this);
}

Form_Main::~Form_Main() { Form_Unload(); }

void Form_Main::buildWindow() {
    setWindowTitle(QString::fromUtf8(kMainCaption));
    setWindowIcon(tallora::pictures::Icon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(695, 567);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, tallora::look::kBack);
    pal.setBrush(QPalette::Window, QBrush(tallora::pictures::Background(695, 567)));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* ad = new AdBanner(this);
    ad->setObjectName(QStringLiteral("WebBrowser_AD"));
    ad->setGeometry(0, 0, 695, 59);
    WebBrowser_AD = ad;

    Image_Border = new QLabel(this);
    Image_Border->setObjectName(QStringLiteral("Image_Border"));
    Image_Border->setGeometry(126, 68, 561, 491);
    Image_Border->setPixmap(tallora::pictures::Border(561, 491));
}

void Form_Main::buildTabs() {
    const QPixmap selected = tallora::pictures::Tab(true);
    const QPixmap normal = tallora::pictures::Tab(false);
    for (int i = 0; i < 10; ++i) {
        auto* pic = Picture_Tab.add(i, new QLabel(this));
        pic->setGeometry(7, 74 + 44 * (kTabPlaces[i] - 1), 120, 40);
        pic->setPixmap(i == 0 ? selected : normal);
        pic->setAccessibleName(QString::fromUtf8(kTabCaptions[i]));
        pic->installEventFilter(this);

        auto* label = Label_Tab.add(i, new QLabel(QString::fromUtf8(kTabCaptions[i]), pic));
        label->setGeometry(0, 0, 112, 40);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setAccessibleName(QString::fromUtf8(kTabCaptions[i]));
        label->installEventFilter(this);
    }
}

void Form_Main::buildContainers() {
    QWidget** slot[10] = {&Picture_Normal,  &Picture_Accounting, &Picture_House, &Picture_Loan,
                          &Picture_Body,    &Picture_Car,        &Picture_Bank,  &Picture_Stock,
                          &Picture_Bearing, &Picture_Life};
    // The ten pages lie in one stack of their own. A panel's container must be
    // a native window (the panel finds it by its handle), and Qt makes the
    // siblings of a native widget native too, so they keep stacking right.
    // Native windows are slow to make: the seven own pages therefore share one
    // layer in the stack, which is the only sibling the three panel pages
    // have besides each other. Bringing a page to the front raises it, and
    // its layer when it is one of ours.
    pageStack_ = new QWidget(this);
    pageStack_->setObjectName(QStringLiteral("PageStack"));
    pageStack_->setGeometry(130, 74, 553, 483);
    ownPages_ = new QWidget(pageStack_);
    ownPages_->setObjectName(QStringLiteral("OwnPages"));
    ownPages_->setGeometry(0, 0, 553, 483);
    // Created so that Picture_Normal (tab 0) ends up in front.
    for (int i = 9; i >= 0; --i) {
        auto* c = new QWidget(IsPanelTab(i) ? pageStack_ : ownPages_);
        c->setObjectName(QString::fromLatin1(kContainerNames[i]));
        c->setAccessibleName(QString::fromUtf8(kTabCaptions[i]));
        c->setGeometry(0, 0, 553, 483);
        tallora::look::PaintBack(c);
        *slot[i] = c;
        containers_[i] = c;
    }
    BringToFront(Picture_Normal);
}

bool Form_Main::IsPanelTab(int index) { return index == 0 || index == 1 || index == 3; }

void Form_Main::BringToFront(QWidget* container) {
    container->raise();
    if (container->parentWidget() == ownPages_) ownPages_->raise();
}

QWidget* Form_Main::PageContainer(int index) const {
    if (index < 0 || index > 9) return nullptr;
    return containers_[index];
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
    for (int i = 0; i <= 9; ++i) {
        const bool selected = (i == CurrentTab);
        // Read anew at every switch; a missing or unreadable image falls back
        // to the drawn look so the tab stays recognisable.
        QPixmap pm(folder + (selected ? QStringLiteral("Tab_Down.jpg") : QStringLiteral("Tab_Normal.jpg")));
        if (pm.isNull()) pm = tallora::pictures::Tab(selected);
        Picture_Tab(i)->setPixmap(pm);
        if (selected) BringToFront(containers_[i]);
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
    step("Car_Init");
    Car->Car_Init();
    step("Stock_Init");
    Stock->Stock_Init();
    step("House_Init");
    House->House_Init();
    step("Bank_Init");
    Bank->Bank_Init();
    step("Life_Init");
    Life->Life_Init();
    step("Loan_Init");
    Loan_Init();
    step("Accounting_Init");
    Accounting_Init();
    step("Normal_Init");
    Normal_Init();
    Timer_Update->start();
}

void Form_Main::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Timer_Update->stop();
    step("Loan_UnInit");
    Loan_UnInit();
    step("Accounting_UnInit");
    Accounting_UnInit();
    step("Normal_UnInit");
    Normal_UnInit();
}

void Form_Main::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void Form_Main::setPanelFolder(const QString& folder) {
    normal_.setFolder(folder);
    accounting_.setFolder(folder);
    loan_.setFolder(folder);
    updater_.setFolder(folder);
}

void Form_Main::Normal_Init() { normal_.Init(Picture_Normal); }
void Form_Main::Accounting_Init() { accounting_.Init(Picture_Accounting); }
void Form_Main::Loan_Init() { loan_.Init(Picture_Loan); }
void Form_Main::Normal_UnInit() { normal_.UnInit(); }
void Form_Main::Accounting_UnInit() { accounting_.UnInit(); }
void Form_Main::Loan_UnInit() { loan_.UnInit(); }

// The page arrives in the background; the window is shown without waiting.
void Form_Main::LoadAdBanner() { WebBrowser_AD->Navigate(AdPageAddress()); }

void Form_Main::Timer_Update_Timer() {
    // Off first, so no second tick can reach here, also while the update call runs.
    Timer_Update->stop();
    updater_.BeginUpdate(UpdateManifestAddress());
}
