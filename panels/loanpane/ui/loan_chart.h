// A small bar chart of the principal and the interest repaid in each year.
#pragma once

#include <QWidget>
#include <vector>

#include "engine/loan_schedule.h"

namespace tallora::loan {

class PrincipalInterestChart : public QWidget {
    Q_OBJECT
  public:
    explicit PrincipalInterestChart(QWidget* parent);
    void SetYears(std::vector<YearSplit> years);
    const std::vector<YearSplit>& Years() const { return years_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::vector<YearSplit> years_;
};

}  // namespace tallora::loan
