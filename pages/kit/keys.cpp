#include "keys.h"

#include <algorithm>
#include <tuple>

namespace tallora::kit {

void SetReadingOrder(QWidget* page, std::vector<TabStop> stops, int rightColumn) {
    auto key = [page, rightColumn](const TabStop& s) {
        const QPoint at = s.widget->mapTo(page, QPoint(0, 0));
        return std::make_tuple(static_cast<int>(s.kind), at.x() >= rightColumn ? 1 : 0, at.y(), at.x());
    };
    std::stable_sort(stops.begin(), stops.end(),
                     [&key](const TabStop& a, const TabStop& b) { return key(a) < key(b); });
    for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
}

void FocusField(QLineEdit* field) {
    if (field == nullptr || !field->isVisible() || !field->isEnabled()) return;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

}  // namespace tallora::kit
