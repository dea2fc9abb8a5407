// The program's side of the update check: loads the updater library (Renewer)
// from the program's own folder by full path and hands it the manifest's
// address with mode 3. A missing library or export means no update check.
#pragma once

#include <QString>

#include "common/qt/private_library.h"
#include "tallora_renewer.h"

class UpdaterHost {
  public:
    UpdaterHost();
    UpdaterHost(const UpdaterHost&) = delete;
    UpdaterHost& operator=(const UpdaterHost&) = delete;

    // Folder to load from; empty (the default) means the program's own folder.
    void setFolder(const QString& folder) { library_.setFolder(folder); }

    // Calls the library's BeginUpdate(manifestUrl, 3) and returns when it does.
    // The library stays loaded for the rest of the run: its check goes on in
    // the background after BeginUpdate has returned.
    void BeginUpdate(const QString& manifestUrl);

  private:
    tallora::PrivateLibrary library_;
};
