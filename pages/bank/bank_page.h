// Bank page: its widgets, built in code inside its container, and its procedures.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>

class BankPage : public QObject {
    Q_OBJECT
public:
    explicit BankPage(QWidget* container);
    void Bank_Init();

    QWidget* container_;

};
