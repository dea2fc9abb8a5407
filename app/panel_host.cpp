#include "panel_host.h"

#include <QLabel>

#include "common/widgets/look.h"

PanelHost::PanelHost(QString baseName) : library_(std::move(baseName)) {}

QString PanelHost::MissingNote(const QString& tabCaption, const QString& fileName) {
    return QStringLiteral("未能加载“%1”组件（%2），此页暂不可用。").arg(tabCaption, fileName);
}

bool PanelHost::load() {
    if (!library_.load()) return false;
    auto init = library_.resolve<TalloraPanelInitFn>("Init");
    auto uninit = library_.resolve<TalloraPanelUnInitFn>("UnInit");
    if (init == nullptr || uninit == nullptr) return false;
    init_ = init;
    uninit_ = uninit;
    return true;
}

void PanelHost::Init(QWidget* container) {
    if (initCalled_ || container == nullptr) return;
    initCalled_ = true;
    if (!load()) {
        ShowNote(container);
        return;
    }
    // The panel finds its host from this handle (QWidget::find) and draws
    // itself inside it as a child; 0 means it could not (tallora_panel.h).
    if (init_(static_cast<intptr_t>(container->winId())) == 0) ShowNote(container);
}

void PanelHost::ShowNote(QWidget* container) const {
    auto* note = new QLabel(MissingNote(container->accessibleName(), library_.fileName()), container);
    note->setObjectName(QStringLiteral("Label_PanelMissing"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setGeometry(20, 0, container->width() - 40, container->height());
    QPalette pal = note->palette();
    pal.setColor(QPalette::WindowText, tallora::look::kGrey);
    note->setPalette(pal);
    note->show();
}

void PanelHost::UnInit() {
    if (!initCalled_ || uninitCalled_ || uninit_ == nullptr) return;
    uninitCalled_ = true;
    uninit_();
}
