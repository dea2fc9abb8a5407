#include "panels/kit/save_file.h"

#include <QFileDialog>
#include <QSaveFile>
#include <utility>

#include "panels/kit/seam.h"

namespace tallora::panelkit {

QString ChooseSaveFile(QWidget* parent, const SaveRequest& request) {
    if (const SaveFileChooser& chooser = Seam<SaveFileChooser>()) return chooser(parent, request);
    // Given a file's path, the dialog opens in its folder with the name filled in.
    QFileDialog dialog(parent, request.title, request.suggestedPath, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser) { return ReplaceSeam(std::move(chooser)); }

bool SaveFile(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
           file.commit();
}

}  // namespace tallora::panelkit
