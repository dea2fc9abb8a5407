// Form_Main: the program's only window. It builds its tabs from the tab table
// (tab_table.h): the column, the page containers, the own pages (each bound by
// its factory beside it) and the panel hosts, and runs start-up and shut-down.
// It computes nothing itself.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "common/qtcore/control_array.h"
#include "panel_host.h"
#include "updater_host.h"

class BannerHost;
class TabColumn;
namespace tallora {
class AboutBox;
class OwnPage;
struct TabRow;
namespace help {
class HelpDialog;
}
}  // namespace tallora

inline constexpr const char* kMainCaption = "Tallora Ver.3.0.0.0";

class Form_Main : public QWidget {
    Q_OBJECT
  public:
    explicit Form_Main(QWidget* parent = nullptr);
    ~Form_Main() override;

    // Load: the start-up sequence (banner, page initialisers, panels).
    void Form_Load();
    // The panels' part of it alone: each panel library's Init with its
    // container, in start-up order (the self-check hosts the panels so).
    void InitPanels();
    // Unload: the shut-down sequence; runs once, on close or destruction.
    void Form_Unload();

    // Tab column (界面TAB).
    void SwitchPage(int index);
    int CurrentTab = 0;
    QWidget* PageContainer(int index) const;               // nullptr outside the column
    QWidget* PageContainer(QStringView objectName) const;  // "Picture_Stock"; nullptr if none
    QWidget* FrontPage() const;                            // the container in front
    // The tab step places down the column from the current one (up when
    // negative), round at the ends.
    int NeighbourTab(int step) const;

    // Each start-up and shut-down step reports its name here (tests watch the order).
    std::function<void(std::string_view step)> onStep;
    // Folder the panel libraries are loaded from (the application's folder).
    void setPanelFolder(const QString& folder);

    // Controls.
    BannerHost* WebBrowser_AD = nullptr;
    tallora::ControlArray<QLabel> Picture_Tab{QStringLiteral("Picture_Tab")};
    tallora::ControlArray<QLabel> Label_Tab{QStringLiteral("Label_Tab")};
    QWidget* Image_Border = nullptr;
    QTimer* Timer_Update = nullptr;

    // The ad banner, and the update check (Timer_Update's handler).
    void LoadAdBanner();
    void Timer_Update_Timer();

    // F1 and the 帮助 link: the help of the tab in front, in a window of its
    // own that is made (and its file read) only now. The 关于 link and the
    // help's 关于 button: the 关于 Tallora box. Neither blocks the window.
    void ShowHelp();
    void ShowAbout();
    tallora::help::HelpDialog* HelpWindow() const;  // nullptr until first shown
    tallora::AboutBox* AboutWindow() const;         // nullptr until first shown
    QPushButton* Command_Main_Help = nullptr;
    QPushButton* Command_Main_About = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the window made for one row of the tab table.
    struct Tab {
        const tallora::TabRow* row = nullptr;
        QWidget* container = nullptr;
        tallora::OwnPage* page = nullptr;  // an own page; owned by its container
        std::unique_ptr<PanelHost> panel;  // a panel tab
    };

    void buildWindow();
    void buildTabs();
    void buildContainers();
    void buildPages();
    void buildTabKeys();
    void buildHelpLinks();
    const Tab* findTab(int index) const;  // nullptr outside the column
    void step(std::string_view name);
    void BringToFront(QWidget* container);

    TabColumn* tabColumn_ = nullptr;
    QWidget* pageStack_ = nullptr;
    QWidget* ownPages_ = nullptr;
    std::vector<Tab> tabs_;  // in start-up order
    UpdaterHost updater_;
    QPointer<tallora::help::HelpDialog> help_;
    QPointer<tallora::AboutBox> about_;
    bool unloaded_ = false;
};
