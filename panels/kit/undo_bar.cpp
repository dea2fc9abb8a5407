#include "panels/kit/undo_bar.h"

#include <QHBoxLayout>

#include "common/widgets/look.h"
#include "readout.h"

namespace tallora::panelkit {

UndoBar::UndoBar(QWidget* parent, const QString& name, std::function<void()> undo,
                 std::function<void()> lapse)
    : QWidget(parent), undo_(std::move(undo)), lapse_(std::move(lapse)) {
    setObjectName(QStringLiteral("Frame_%1_Undo").arg(name));
    setAccessibleName(QStringLiteral("撤销清除"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#Frame_%1_Undo { background: rgb(255, 248, 220); "
                                 "border: 1px solid rgb(230, 200, 120); }")
                      .arg(name));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 2, 0);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("Label_%1_Undo").arg(name));
    text_->setAccessibleName(QStringLiteral("清除提示"));
    panels::MarkReadout(text_);
    button_ = new QPushButton(QStringLiteral("撤销"), this);
    button_->setObjectName(QStringLiteral("Command_%1_Undo").arg(name));
    button_->setAccessibleName(QStringLiteral("撤销"));
    button_->setToolTip(QStringLiteral("恢复刚清除的记录 (Ctrl+Z)"));
    button_->setAccessibleDescription(button_->toolTip());
    button_->setFocusPolicy(Qt::NoFocus);  // the keyboard stays with the calculator; Ctrl+Z is its key
    button_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; "
                                          "text-decoration: underline; padding: 0 6px; font-size: 9pt; }")
                               .arg(look::kBlue.name()));
    row->addWidget(text_, 1);
    row->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, &UndoBar::Undo);
    timer_.setObjectName(QStringLiteral("Timer_%1_Undo").arg(name));
    timer_.setParent(this);
    timer_.setSingleShot(true);
    timer_.setInterval(kOfferMs);
    connect(&timer_, &QTimer::timeout, this, &UndoBar::Lapse);
    hide();
}

void UndoBar::Offer(int count) {
    // A second clearing while the first is offered: the first is final.
    Lapse();
    offered_ = true;
    panels::SetReadout(text_, QStringLiteral("已清除 %1 条记录").arg(count), panels::Announce::Alert);
    show();
    raise();
    timer_.start();
}

void UndoBar::Undo() {
    if (!offered_) return;
    offered_ = false;
    timer_.stop();
    hide();
    undo_();
}

void UndoBar::Lapse() {
    if (!offered_) return;
    offered_ = false;
    timer_.stop();
    hide();
    lapse_();
}

bool UndoBar::WantsKey(const QKeyEvent& key) const { return offered_ && key.matches(QKeySequence::Undo); }

bool UndoBar::TakeKey(const QKeyEvent& key) {
    if (!WantsKey(key)) return false;
    Undo();
    return true;
}

}  // namespace tallora::panelkit
