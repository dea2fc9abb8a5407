// Form_Main: the program's only window. It owns every control of every page,
// runs start-up and shut-down, and (through bindings/) forwards each control
// event to the page procedure that serves it. It computes nothing itself.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "common/qt/control_array.h"
#include "panel_host.h"
#include "updater_host.h"

class AdBanner;
class StockPage;
class CarPage;
class BankPage;
class HousePage;
class LifePage;
class BearingPage;
class BodyPage;

inline constexpr const char* kMainCaption = "Tallora Ver.3.0.0.0";

// Tab captions by tab index, and the on-screen place (1 = topmost) of each tab.
inline constexpr std::array<const char*, 10> kTabCaptions = {
    "普通计算", "财会计算",     "购房能力评估计算", "房贷计算", "身体质量指数计算",
    "购车计算", "银行利息计算", "股票计算",         "人品计算", "寿命计算"};
inline constexpr std::array<int, 10> kTabPlaces = {1, 2, 7, 4, 10, 5, 6, 3, 8, 9};
inline constexpr std::array<const char*, 10> kContainerNames = {
    "Picture_Normal", "Picture_Accounting", "Picture_House", "Picture_Loan",    "Picture_Body",
    "Picture_Car",    "Picture_Bank",       "Picture_Stock", "Picture_Bearing", "Picture_Life"};

class Form_Main : public QWidget {
    Q_OBJECT
  public:
    explicit Form_Main(QWidget* parent = nullptr);
    ~Form_Main() override;

    // Load: the start-up sequence (banner, page initialisers, panels).
    void Form_Load();
    // Unload: the shut-down sequence; runs once, on close or destruction.
    void Form_Unload();

    // Tab column (界面TAB).
    void SwitchPage(int index);
    int CurrentTab = 0;
    QWidget* PageContainer(int index) const;  // nullptr outside 0..9
    QWidget* FrontPage() const;               // the container in front

    // Each start-up and shut-down step reports its name here (tests watch the order).
    std::function<void(std::string_view step)> onStep;
    // Folder the panel libraries are loaded from (the application's folder).
    void setPanelFolder(const QString& folder);

    // Controls.
    AdBanner* WebBrowser_AD = nullptr;
    tallora::ControlArray<QLabel> Picture_Tab{QStringLiteral("Picture_Tab")};
    tallora::ControlArray<QLabel> Label_Tab{QStringLiteral("Label_Tab")};
    QWidget* Picture_Normal = nullptr;
    QWidget* Picture_Accounting = nullptr;
    QWidget* Picture_House = nullptr;
    QWidget* Picture_Loan = nullptr;
    QWidget* Picture_Body = nullptr;
    QWidget* Picture_Car = nullptr;
    QWidget* Picture_Bank = nullptr;
    QWidget* Picture_Stock = nullptr;
    QWidget* Picture_Bearing = nullptr;
    QWidget* Picture_Life = nullptr;
    QLabel* Image_Border = nullptr;
    QTimer* Timer_Update = nullptr;
    QTimer* Timer_Life = nullptr;

    // Page modules.
    StockPage* Stock = nullptr;
    CarPage* Car = nullptr;
    BankPage* Bank = nullptr;
    HousePage* House = nullptr;
    LifePage* Life = nullptr;
    BearingPage* Bearing = nullptr;
    BodyPage* Body = nullptr;

    // Hosted panels and the update check.
    void Normal_Init();
    void Accounting_Init();
    void Loan_Init();
    void Normal_UnInit();
    void Accounting_UnInit();
    void Loan_UnInit();
    void LoadAdBanner();
    void Timer_Update_Timer();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildWindow();
    void buildTabs();
    void buildContainers();
    void step(std::string_view name);

    static bool IsPanelTab(int index);
    void BringToFront(QWidget* container);

    QWidget* pageStack_ = nullptr;
    QWidget* ownPages_ = nullptr;
    std::array<QWidget*, 10> containers_{};
    PanelHost normal_{QStringLiteral("Numpane")};
    PanelHost accounting_{QStringLiteral("Ledgpane")};
    PanelHost loan_{QStringLiteral("Loanpane")};
    UpdaterHost updater_;
    bool unloaded_ = false;
};
