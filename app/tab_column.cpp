#include "tab_column.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

TabColumn::TabColumn(QWidget* parent, std::vector<Tab> tabs) : QWidget(parent), tabs_(std::move(tabs)) {
    setObjectName(QStringLiteral("TabColumn"));
    // Tab reaches it, a click does not take the focus. It paints nothing but
    // the focus mark: the window's background and the tab pictures show through.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("选项卡"));
    setAccessibleDescription(QStringLiteral("上下方向键选择，空格或回车打开所选页面"));
}

void TabColumn::setCurrent(int index) {
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].index == index) moveTo(static_cast<int>(i));
}

int TabColumn::cursor() const { return tabs_.empty() ? -1 : tabs_[place_].index; }

void TabColumn::moveTo(int place) {
    const int n = static_cast<int>(tabs_.size());
    if (n == 0) return;
    place_ = ((place % n) + n) % n;
    update();
}

void TabColumn::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            moveTo(place_ - 1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            moveTo(place_ + 1);
            break;
        case Qt::Key_Home:
            moveTo(0);
            break;
        case Qt::Key_End:
            moveTo(static_cast<int>(tabs_.size()) - 1);
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (onOpen && !tabs_.empty()) onOpen(tabs_[place_].index);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void TabColumn::mousePressEvent(QMouseEvent* event) {
    // It lies over the pictures, so a press on a tab (any button) arrives here.
    for (const Tab& tab : tabs_) {
        if (tab.rect.contains(event->position().toPoint())) {
            if (onOpen) onOpen(tab.index);
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void TabColumn::paintEvent(QPaintEvent*) {
    // Only the focus mark: the tabs themselves are the pictures below.
    if (!hasFocus() || tabs_.empty()) return;
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = tabs_[place_].rect.adjusted(3, 3, -10, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

void TabColumn::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void TabColumn::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}
