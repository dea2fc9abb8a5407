// The mortgage calculator panel: the widgets inside the host container and
// the thin procedures that read them, call the engine and write the results.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/qtcore/control_array.h"
#include "engine/loan_form.h"
#include "loan_rates_file.h"

class QPrinter;
class QSettings;

namespace tallora::loan {

class PrincipalInterestChart;

// What the panel takes from its surroundings; tests give their own.
struct LoanPanelSetup {
    // Today's date, for the default first repayment date (empty: the system clock).
    std::function<QDate()> today;
    // Where the last loan is kept (empty: the user's settings, Tallora/Loanpane).
    QString settingsFile;
    // The data file of published rates and the user's copy that replaces it
    // (empty: the program's Res/Figures and the user's configuration folder).
    QString ratesFile;
    QString userRatesFile;
};

class LoanPanel : public QWidget {
    Q_OBJECT
  public:
    explicit LoanPanel(QWidget* parent, LoanPanelSetup setup = {});

    // Sets up the printer for 打印 (the print dialog by default); false when cancelled.
    using PrintChooser = std::function<bool(QWidget* parent, QPrinter* printer)>;
    void SetPrintChooser(PrintChooser chooser) { printChooser_ = std::move(chooser); }

    // The page procedures, bound to the buttons.
    void Loan_WorkOut();
    void Loan_Reset();
    void Loan_Export();
    void Loan_ExportPdf();
    void Loan_Print();
    void Loan_AddPrepayment();
    void Loan_EditPrepayment();
    void Loan_RemovePrepayment();
    void Loan_ClearPrepayments();
    // 现行利率: today's rates from the data file, with the day each took effect.
    void Loan_CurrentRates();
    void Loan_AddAssumed();
    void Loan_EditAssumed();
    void Loan_RemoveAssumed();
    void Loan_ClearAssumed();

    // Tab indexes of Tab_Loan_Pages and of Tab_Loan_Schedule.
    enum PageIndex { kInputPage, kResultPage, kSchedulePage, kPrepaymentPage, kRepricingPage };
    enum ScheduleView { kMonthView, kYearView, kChartView };

  protected:
    // Shown or raised in front: the keyboard to the first field (see Loan_TakeKeyboard).
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildInputs(QWidget* page);
    void BuildPart(QWidget* page, int part, const QString& title, int y);
    void BuildResults(QWidget* page);
    void BuildSchedule(QWidget* page);
    void BuildPrepayments(QWidget* page);
    void BuildButtons();
    void BuildKeys();
    void BuildPlanInputs(QWidget* page, int y);
    void BuildRepricing(QWidget* page);

    void Loan_UpdateEnabled();
    void Loan_ShowPage(int page);
    void Loan_TakeKeyboard();
    QLineEdit* Loan_FirstField() const;
    void Loan_ShowSchedule();
    void Loan_ShowPrepayments();
    void Loan_ShowAssumed();
    void Loan_SelectAssumed();
    void Loan_PutAssumed(bool edit);
    void Loan_ShowRateData();
    // The published rates, read when first needed.
    const RatesFile& Rates();
    RateContext Loan_RateContext();
    void Loan_ClearResults();
    void Loan_SelectPrepayment();
    void Loan_PutPrepayment(bool edit);
    LoanForm Loan_ReadForm() const;
    void Loan_WriteForm(const LoanForm& form);
    bool Loan_Compute();  // false: the message is shown and nothing else changes
    void Loan_Restore();
    // Keeps the loan for the next start (nothing: forgets the kept one); a
    // failure is told in the message line.
    void Loan_Keep(const LoanForm* form);
    QString SettingsPath() const;
    QString Loan_SaveFile(const QString& suffix);  // the path chosen, "" when cancelled
    bool Loan_WritePlan(QPrinter* printer);
    QDate Today() const;
    void ShowError(const QString& text);
    void ShowInfo(const QString& text);

  public:
    QTabWidget* Tab_Loan_Pages = nullptr;
    ControlArray<QRadioButton> Option_Loan_Kind{QStringLiteral("Option_Loan_Kind")};
    ControlArray<QRadioButton> Option_Loan_Source{QStringLiteral("Option_Loan_Source")};
    QLineEdit* Text_Loan_Price = nullptr;
    QLineEdit* Text_Loan_DownRatio = nullptr;
    ControlArray<QGroupBox> Frame_Loan_Part{QStringLiteral("Frame_Loan_Part")};
    ControlArray<QLineEdit> Text_Loan_Amount{QStringLiteral("Text_Loan_Amount")};
    ControlArray<QComboBox> Combo_Loan_RateKind{QStringLiteral("Combo_Loan_RateKind")};
    ControlArray<QLineEdit> Text_Loan_Rate{QStringLiteral("Text_Loan_Rate")};
    ControlArray<QLineEdit> Text_Loan_Lpr{QStringLiteral("Text_Loan_Lpr")};
    ControlArray<QLineEdit> Text_Loan_BasisPoints{QStringLiteral("Text_Loan_BasisPoints")};
    ControlArray<QLineEdit> Text_Loan_Term{QStringLiteral("Text_Loan_Term")};
    ControlArray<QComboBox> Combo_Loan_TermUnit{QStringLiteral("Combo_Loan_TermUnit")};
    ControlArray<QLabel> Label_Loan_RateNote{QStringLiteral("Label_Loan_RateNote")};
    QDateEdit* Date_Loan_FirstPayment = nullptr;
    QPushButton* Command_Loan_CurrentRates = nullptr;
    QCheckBox* Check_Loan_RateChange = nullptr;
    QComboBox* Combo_Loan_RepriceDay = nullptr;
    QLabel* Label_Loan_AssumedCount = nullptr;

    QLabel* Label_Loan_Summary = nullptr;
    ControlArray<QLabel> Label_Loan_等额本息{QStringLiteral("Label_Loan_等额本息")};
    ControlArray<QLabel> Label_Loan_等额本金{QStringLiteral("Label_Loan_等额本金")};
    QLabel* Label_Loan_Difference = nullptr;
    QLabel* Label_Loan_InterestNote = nullptr;

    QComboBox* Combo_Loan_Method = nullptr;
    QLabel* Label_Loan_Progress = nullptr;
    QTabWidget* Tab_Loan_Schedule = nullptr;
    PrincipalInterestChart* Picture_Loan_Chart = nullptr;
    QTableWidget* Grid_Loan_Schedule = nullptr;
    QTableWidget* Grid_Loan_Years = nullptr;

    QLineEdit* Text_Loan_PrepayPeriod = nullptr;
    QLineEdit* Text_Loan_PrepayAmount = nullptr;
    QComboBox* Combo_Loan_PrepayMode = nullptr;
    QComboBox* Combo_Loan_PrepayPart = nullptr;
    QPushButton* Command_Loan_PrepayAdd = nullptr;
    QPushButton* Command_Loan_PrepayEdit = nullptr;
    QTableWidget* Grid_Loan_Prepayments = nullptr;
    QPushButton* Command_Loan_PrepayRemove = nullptr;
    QPushButton* Command_Loan_PrepayClear = nullptr;

    QLabel* Label_Loan_RateData = nullptr;
    QDateEdit* Date_Loan_AssumedMonth = nullptr;
    QComboBox* Combo_Loan_AssumedTerm = nullptr;
    QLineEdit* Text_Loan_AssumedLpr = nullptr;
    QPushButton* Command_Loan_AssumedAdd = nullptr;
    QPushButton* Command_Loan_AssumedEdit = nullptr;
    QTableWidget* Grid_Loan_Assumed = nullptr;
    QPushButton* Command_Loan_AssumedRemove = nullptr;
    QPushButton* Command_Loan_AssumedClear = nullptr;
    QTableWidget* Grid_Loan_LprHistory = nullptr;

    QPushButton* Command_Loan_WorkOut = nullptr;
    QPushButton* Command_Loan_Reset = nullptr;
    QPushButton* Command_Loan_Export = nullptr;
    QPushButton* Command_Loan_ExportPdf = nullptr;
    QPushButton* Command_Loan_Print = nullptr;
    QLabel* Label_Loan_Message = nullptr;

  private:
    std::vector<PrepaymentForm> prepayments_;
    std::vector<AssumedLprForm> assumed_;
    std::optional<RatesFile> rates_;
    std::optional<Evaluation> result_;  // the last successful computation
    bool savingsShown_ = false;         // result_ was computed with the listed prepayments
    PrintChooser printChooser_;
    LoanPanelSetup setup_;
};

}  // namespace tallora::loan
