// WebBrowser_AD as the window holds it: a near-white strip that remembers the
// ad page's address. The banner itself (an HTML view and its network fetch)
// lives in a library of its own, loaded by full path from the program's
// folder once the window has been painted, so neither the network code nor
// the request stands between the start and the first paint. A library that is
// missing or damaged (private_library.h) leaves the strip empty, as an
// unreachable page does.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "common/qt/private_library.h"

class BannerHost : public QWidget {
  public:
    explicit BannerHost(QWidget* parent = nullptr);

    // Remembers the page to show; only the first call counts (the banner is
    // never pointed elsewhere nor reloaded). Nothing is fetched yet.
    void Navigate(const QString& url);
    const QString& address() const { return address_; }

    // Loads the banner library and shows the page remembered by Navigate.
    // Runs once; later calls do nothing.
    void Open();

    // Folder to load from; empty (the default) means the program's own folder.
    void setFolder(const QString& folder) { library_.setFolder(folder); }
    // The banner the library made, or nullptr (not opened, or no library).
    QWidget* view() const { return view_.data(); }

  private:
    QString address_;
    tallora::PrivateLibrary library_;
    QPointer<QWidget> view_;
    bool opened_ = false;
};
