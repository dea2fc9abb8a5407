// Click events of lists and options. A selection made in code raises the same
// Click as the user's choice, so the bound procedure runs either way; page
// initialisers and reset procedures rely on it. This is the one place that
// rule is built.
#pragma once

#include <QComboBox>
#include <QObject>
#include <QRadioButton>
#include <QTimer>
#include <utility>

namespace tallora {

// Runs fn whenever the list's selection changes, by the user or by code
// (setCurrentIndex). The user picking the item already selected also runs it.
template <class F>
void OnListClick(QComboBox* box, QObject* context, F fn) {
    // A user's pick emits currentIndexChanged (when the index changes) and then
    // activated, in the same call; the flag keeps fn from running twice.
    QObject::connect(box, &QComboBox::currentIndexChanged, context, [box, fn](int) {
        box->setProperty("tallora_changed", true);
        QTimer::singleShot(0, box, [box] { box->setProperty("tallora_changed", false); });
        fn();
    });
    QObject::connect(box, &QComboBox::activated, context, [box, fn](int) {
        if (!box->property("tallora_changed").toBool()) fn();
        box->setProperty("tallora_changed", false);
    });
}

// Runs fn when the option becomes chosen, by the user or by code (setChecked(true)),
// and when the user clicks the option that is already chosen.
template <class F>
void OnOptionClick(QRadioButton* option, QObject* context, F fn) {
    QObject::connect(option, &QRadioButton::toggled, context, [fn](bool on) {
        if (on) fn();
    });
    QObject::connect(option, &QRadioButton::clicked, context, [option, fn](bool) {
        if (option->property("tallora_was_checked").toBool()) fn();
    });
    QObject::connect(option, &QRadioButton::pressed, option,
                     [option] { option->setProperty("tallora_was_checked", option->isChecked()); });
}

}  // namespace tallora
