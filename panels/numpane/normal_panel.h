// The calculator panel drawn into the host container of the tab 普通计算:
// the display, the keys, the memory row and the history list. It only
// passes keys to the engine and shows what the engine tells it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include "common/qtcore/control_array.h"
#include "history_store.h"
#include "numpane_engine.h"
#include "panels/kit/save_notice.h"
#include "panels/kit/undo_bar.h"

namespace tallora::numpane {

class NormalPanel : public QWidget, public Display {
  public:
    // Fills the host widget and follows its size.
    // The history is kept in dataFolder ("" keeps it for this run only).
    explicit NormalPanel(QWidget* host, const QString& dataFolder = DefaultDataFolder());
    ~NormalPanel() override;

    // Display
    void ShowResult(const std::string& text, bool isError) override;
    void ShowExpression(const std::string& text) override;
    void ShowMemory(bool hasMemory) override;
    void HistoryAdded(const HistoryItem& item) override;

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void BuildDisplay();
    void BuildKeys();
    void BuildHistory();
    void BuildMenus();
    void BuildNotices();
    void FillHistory();
    void ClearHistory();
    QListWidgetItem* HistoryRow(const StoredEntry& entry) const;
    void RecallRow(QListWidgetItem* item);
    void CopyRow(QListWidgetItem* item);
    void FilterHistory();
    bool HistoryKey(QKeyEvent* e);
    void OnKey(Key key);
    void CopyResult();
    void PasteNumber();
    void FitResultFont();
    bool HostInFront() const;

    Engine engine_;
    QWidget* host_;
    QLabel* Label_Normal_Expression = nullptr;
    QLabel* Label_Normal_Result = nullptr;
    QLabel* Label_Normal_Memory = nullptr;
    ControlArray<QPushButton> Command_Normal_Key{QStringLiteral("Command_Normal_Key")};
    QListWidget* List_Normal_History = nullptr;
    QPushButton* Command_Normal_ClearHistory = nullptr;
    QLineEdit* Text_Normal_HistorySearch = nullptr;
    QMenu* Menu_Normal_Display = nullptr;
    QMenu* Menu_Normal_History = nullptr;
    panelkit::SaveNotice* Label_Normal_SaveNotice = nullptr;
    panelkit::UndoBar* Frame_Normal_Undo = nullptr;
    HistoryStore store_;
};

}  // namespace tallora::numpane
