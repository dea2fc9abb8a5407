// The notice shown when the manifest offers a newer version: non-modal, says
// which version is offered and which one runs, and offers to open the
// download page in the system browser. Nothing is downloaded or run.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QPushButton;

namespace renewer {

class UpdateNotice : public QDialog {
    Q_OBJECT
  public:
    UpdateNotice(const QString& offered, const QString& running, const QString& notes, QUrl page,
                 std::function<void(const QUrl&)> openPage, QWidget* parent = nullptr);

    QPushButton* Command_Open = nullptr;   // "打开下载页面"
    QPushButton* Command_Later = nullptr;  // "以后再说"

  private:
    QUrl page_;
    std::function<void(const QUrl&)> openPage_;
};

}  // namespace renewer
