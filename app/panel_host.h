// Hosts one calculator panel library: loads it from the program's own folder
// by full path, calls its Init with the host container's native window handle
// and its UnInit at the end. A library that is missing, unreadable or lacks
// one of the two exports is never called; its container shows a short grey
// note saying which component could not be loaded, and the program goes on.
// So does the container of a library whose Init reports that it could not
// draw there (it returns 0); that library still gets its UnInit.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "common/qt/private_library.h"
#include "tallora_panel.h"

class PanelHost {
  public:
    // baseName is the library's name without platform prefix or suffix ("Numpane").
    explicit PanelHost(QString baseName);
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    // Folder to load from; empty (the default) means the program's own folder.
    void setFolder(const QString& folder) { library_.setFolder(folder); }

    // Loads the library and calls Init once with container's window handle.
    void Init(QWidget* container);
    // Calls UnInit once, if Init was called. The library stays mapped: what it
    // created may still be referenced until the program ends.
    void UnInit();

    bool isLoaded() const { return init_ != nullptr; }
    // The grey note shown when the library could not be loaded.
    static QString MissingNote(const QString& tabCaption, const QString& fileName);

  private:
    bool load();
    void ShowNote(QWidget* container) const;

    tallora::PrivateLibrary library_;
    TalloraPanelInitFn init_ = nullptr;
    TalloraPanelUnInitFn uninit_ = nullptr;
    bool initCalled_ = false;
    bool uninitCalled_ = false;
};
