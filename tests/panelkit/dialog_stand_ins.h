// Stand-ins for the panels' message box and save dialog, for one test: the
// messages are recorded, each save request too, and the dialog answers with
// savePath ("" as if the user cancelled).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "panels/kit/message.h"
#include "panels/kit/save_file.h"

namespace tallora::testing {

struct DialogStandIns {
    DialogStandIns() {
        oldShower = panelkit::SetMessageShower([this](QWidget*, const QString& text) { messages << text; });
        oldChooser = panelkit::SetSaveFileChooser([this](QWidget*, const panelkit::SaveRequest& request) {
            requests.push_back(request);
            return savePath;
        });
    }
    ~DialogStandIns() {
        panelkit::SetMessageShower(oldShower);
        panelkit::SetSaveFileChooser(oldChooser);
    }
    DialogStandIns(const DialogStandIns&) = delete;
    DialogStandIns& operator=(const DialogStandIns&) = delete;

    QStringList messages;
    std::vector<panelkit::SaveRequest> requests;
    QString savePath;
    panelkit::MessageShower oldShower;
    panelkit::SaveFileChooser oldChooser;
};

}  // namespace tallora::testing
