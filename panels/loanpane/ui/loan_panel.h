// The mortgage calculator panel: the widgets inside the host container and
// the thin procedures that read them, call the engine and write the results.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/qt/control_array.h"
#include "engine/loan_form.h"

namespace tallora::loan {

class PrincipalInterestChart;

class LoanPanel : public QWidget {
    Q_OBJECT
  public:
    explicit LoanPanel(QWidget* parent);

    // Asks where to save the schedule; returns the chosen path or "" when the
    // user cancels. The default is the save dialog; tests put their own.
    using SaveChooser = std::function<QString(QWidget* parent, const QString& suggestedPath)>;
    void SetSaveChooser(SaveChooser chooser) { chooser_ = std::move(chooser); }

    // The page procedures, bound to the buttons.
    void Loan_WorkOut();
    void Loan_Reset();
    void Loan_Export();
    void Loan_AddPrepayment();
    void Loan_RemovePrepayment();
    void Loan_ClearPrepayments();

    // Tab indexes of Tab_Loan_Pages.
    enum PageIndex { kInputPage, kResultPage, kSchedulePage, kPrepaymentPage };

  private:
    void BuildInputs(QWidget* page);
    void BuildPart(QWidget* page, int part, const QString& title, int y);
    void BuildResults(QWidget* page);
    void BuildSchedule(QWidget* page);
    void BuildPrepayments(QWidget* page);
    void BuildButtons();

    void Loan_UpdateEnabled();
    void Loan_ShowSchedule();
    void Loan_ShowPrepayments();
    void Loan_ClearResults();
    LoanForm Loan_ReadForm() const;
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

    QLabel* Label_Loan_Summary = nullptr;
    ControlArray<QLabel> Label_Loan_等额本息{QStringLiteral("Label_Loan_等额本息")};
    ControlArray<QLabel> Label_Loan_等额本金{QStringLiteral("Label_Loan_等额本金")};
    QLabel* Label_Loan_Difference = nullptr;

    QComboBox* Combo_Loan_Method = nullptr;
    PrincipalInterestChart* Picture_Loan_Chart = nullptr;
    QTableWidget* Grid_Loan_Schedule = nullptr;

    QLineEdit* Text_Loan_PrepayPeriod = nullptr;
    QLineEdit* Text_Loan_PrepayAmount = nullptr;
    QComboBox* Combo_Loan_PrepayMode = nullptr;
    QComboBox* Combo_Loan_PrepayPart = nullptr;
    QPushButton* Command_Loan_PrepayAdd = nullptr;
    QTableWidget* Grid_Loan_Prepayments = nullptr;
    QPushButton* Command_Loan_PrepayRemove = nullptr;
    QPushButton* Command_Loan_PrepayClear = nullptr;

    QPushButton* Command_Loan_WorkOut = nullptr;
    QPushButton* Command_Loan_Reset = nullptr;
    QPushButton* Command_Loan_Export = nullptr;
    QLabel* Label_Loan_Message = nullptr;

  private:
    std::vector<PrepaymentForm> prepayments_;
    std::optional<Evaluation> result_;  // the last successful computation
    SaveChooser chooser_;
};

}  // namespace tallora::loan
