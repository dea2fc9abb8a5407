// Saving a panel's output to a file the user chooses: the save dialog (a seam
// tests replace, so none waits on a dialog) and writing the file as a whole.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

namespace tallora::panelkit {

struct SaveRequest {
    QString title;          // the dialog's title
    QString filter;         // "CSV 文件 (*.csv)"
    QString suggestedPath;  // the folder and file name offered first
    QString defaultSuffix;  // added to a name typed without one ("" for none)
};

using SaveFileChooser = std::function<QString(QWidget* parent, const SaveRequest& request)>;

// The chosen path (with the default suffix when the user typed none), or ""
// when the user cancelled.
QString ChooseSaveFile(QWidget* parent, const SaveRequest& request);

// Puts chooser in the dialog's place (an empty one brings the dialog back); returns the one it replaced.
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);

// Writes bytes to path in one piece: the file is replaced only when all of it
// was written, so a failed save leaves an older file as it was. False on failure.
bool SaveFile(const QString& path, std::string_view bytes);

}  // namespace tallora::panelkit
