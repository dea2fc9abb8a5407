#include "readout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextDocument>
#include <utility>

namespace tallora::panels {
namespace {

// The property that marks a readout. Its value is the address of a variable
// of this copy of the code: every panel library links its own copy, and each
// copy's factory answers only for its own labels, so no interface made by one
// library outlives it in another library's widgets.
const char* const kMark = "talloraReadout";
const int kTag = 0;
qulonglong Tag() { return reinterpret_cast<qulonglong>(&kTag); }

int& LiveReadouts() {
    static int count = 0;
    return count;
}

AnnounceObserver& Observer() {
    static AnnounceObserver observer;
    return observer;
}

void Send(QAccessibleEvent& event, const QString& text) {
    if (Observer()) Observer()(event.object(), event.type(), text);
    QAccessible::updateAccessibility(&event);
}

QString Plain(const QLabel* label) {
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText();
    }
    return text;
}

// A label whose name is its caption and whose value and text are what it shows.
class ReadoutInterface : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ReadoutInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Value:
                return Shown();
            case QAccessible::Name: {
                const QString name = widget()->accessibleName();
                return name.isEmpty() ? Shown() : name;
            }
            default:
                return QAccessibleWidget::text(t);
        }
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The text is read-only: no selection, no caret.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    QString Shown() const { return Plain(static_cast<const QLabel*>(widget())); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr || label->property(kMark).toULongLong() != Tag()) return nullptr;
    return new ReadoutInterface(label);
}

}  // namespace

void MarkReadout(QLabel* label) {
    if (label->property(kMark).toULongLong() == Tag()) return;
    label->setProperty(kMark, Tag());
    // The factory is installed while readouts of this library live, and
    // removed with the last one: the library may be unloaded after.
    if (LiveReadouts()++ == 0) QAccessible::installFactory(&Factory);
    // An interface made before (setting the name announces it) is a plain
    // label's: it goes, and the next query makes the readout's.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
    if (made != nullptr && dynamic_cast<ReadoutInterface*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QObject::connect(label, &QObject::destroyed, label, [] {
        if (--LiveReadouts() == 0) QAccessible::removeFactory(&Factory);
    });
}

void SetReadout(QLabel* label, const QString& text, Announce how) {
    const QString before = Plain(label);
    label->setText(text);
    const QString now = Plain(label);
    if (now == before && how == Announce::Normal) return;
    QAccessibleTextUpdateEvent update(label, 0, before, now);
    Send(update, now);
    QAccessibleValueChangeEvent value(label, now);
    Send(value, now);
    if (how == Announce::Alert && !now.isEmpty()) {
        QAccessibleEvent alert(label, QAccessible::Alert);
        Send(alert, now);
    }
}

AnnounceObserver SetAnnounceObserver(AnnounceObserver observer) {
    return std::exchange(Observer(), std::move(observer));
}

}  // namespace tallora::panels
