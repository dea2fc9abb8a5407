// What a screen reader gets: the accessible text of a widget, and a recorder
// of the announcements the panels' readouts send (installed for one test).
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

namespace tallora::testing {

// The accessible text of kind t, as the accessibility interface reports it.
inline QString AccessibleText(QObject* o, QAccessible::Text t = QAccessible::Value) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
    return iface ? iface->text(t) : QStringLiteral("(no interface)");
}

// Set<Observer> is the readouts' SetAnnounceObserver of the code under test.
template <auto Set>
class AnnounceRecorder {
  public:
    struct Event {
        QPointer<QObject> object;
        QAccessible::Event type;
        QString text;
    };
    AnnounceRecorder() {
        old_ = Set([this](QObject* o, QAccessible::Event type, const QString& text) {
            events.push_back({o, type, text});
        });
    }
    ~AnnounceRecorder() { Set(old_); }
    // The values announced for o, in order.
    std::vector<QString> ValuesOf(const QObject* o) const {
        std::vector<QString> out;
        for (const Event& e : events)
            if (e.object == o && e.type == QAccessible::ValueChanged) out.push_back(e.text);
        return out;
    }
    int Count(const QObject* o, QAccessible::Event type) const {
        int n = 0;
        for (const Event& e : events) n += e.object == o && e.type == type;
        return n;
    }
    std::vector<Event> events;

  private:
    decltype(Set(nullptr)) old_;
};

}  // namespace tallora::testing
