// The Init and UnInit of a panel library that holds one panel, drawn into the
// host container found from its native window handle.
//
// The host stacks its pages; a container that is not in front when Init runs
// (a tab the user has not opened yet) gets its panel when it is first raised,
// so a page nobody looks at costs nothing while the window starts.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "panels/kit/host_front.h"

namespace tallora::panelkit {

// Whether a panel takes the keyboard when it is drawn (a calculator typed on
// at once) or leaves it where it is.
enum class Keyboard { Leave, Take };

template <class Panel, Keyboard keyboard = Keyboard::Leave>
class PanelSlot {
  public:
    // What tallora_panel.h promises: 1 when the panel is drawn or will be on
    // the first raise of its host; 0 without a running application or for a
    // handle that names no widget of this process. A second Init replaces the
    // first panel.
    static int32_t Init(intptr_t hostWindow) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
        QWidget* host = QWidget::find(static_cast<WId>(hostWindow));
        if (!host) return 0;
        UnInit();
        if (HostInFront(host))
            Build(host);
        else
            watcher() = new RaiseWatcher(host);
        return 1;
    }

    // Deletes the panel (or the pending watcher) at once: the host may unload
    // the library right after. Safe when the host went first. Returns 1.
    static int32_t UnInit() {
        delete watcher().data();
        watcher() = nullptr;
        delete panel().data();
        panel() = nullptr;
        return 1;
    }

    static Panel* Current() { return panel().data(); }

  private:
    // Waits in the host for its first raise, then draws the panel and goes.
    class RaiseWatcher : public QObject {
      public:
        explicit RaiseWatcher(QWidget* host) : QObject(host), host_(host) { host->installEventFilter(this); }

      protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == host_ && event->type() == QEvent::ZOrderChange && HostInFront(host_)) {
                host_->removeEventFilter(this);
                Build(host_);
                deleteLater();
            }
            return false;
        }

      private:
        QWidget* host_;
    };

    static void Build(QWidget* host) {
        auto* p = new Panel(host);
        p->show();
        if constexpr (keyboard == Keyboard::Take) p->setFocus();
        panel() = p;
    }

    static QPointer<Panel>& panel() {
        static QPointer<Panel> p;
        return p;
    }
    static QPointer<QObject>& watcher() {
        static QPointer<QObject> w;
        return w;
    }
};

}  // namespace tallora::panelkit
