#include "panel_host.h"

#include <QFile>
#include <QLabel>

#include "common/elf_check.h"
#include "common/qt/library_path.h"
#include "common/widgets/look.h"

PanelHost::PanelHost(QString baseName) : baseName_(std::move(baseName)) {}

QString PanelHost::MissingNote(const QString& tabCaption, const QString& fileName) {
    return QStringLiteral("未能加载“%1”组件（%2），此页暂不可用。").arg(tabCaption, fileName);
}

bool PanelHost::load() {
    const QString path = tallora::LibraryPathIn(folder_, baseName_);
    // Only this file: an absolute path keeps the loader off the system's search path.
    if (!tallora::IsLoadableLibraryFile(QFile::encodeName(path).toStdString())) return false;
    library_.setFileName(path);
    if (!library_.load()) return false;
    auto init = reinterpret_cast<TalloraPanelInitFn>(library_.resolve("Init"));
    auto uninit = reinterpret_cast<TalloraPanelUnInitFn>(library_.resolve("UnInit"));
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
    auto* note =
        new QLabel(MissingNote(container->accessibleName(), tallora::LibraryFileName(baseName_)), container);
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
