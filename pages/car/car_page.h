// Car page: its widgets, built in code inside its container, and its procedures.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>

class CarPage : public QObject {
    Q_OBJECT
public:
    explicit CarPage(QWidget* container);
    void Car_Init();

    QWidget* container_;

};
