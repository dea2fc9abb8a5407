// Life page: its widgets, built in code inside its container, and its procedures.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>

class LifePage : public QObject {
    Q_OBJECT
public:
    LifePage(QWidget* container, QTimer* timerLife);
    void Life_Init();

    QWidget* container_;
    QTimer* Timer_Life;
};
