// House page: its widgets, built in code inside its container, and its procedures.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>

class HousePage : public QObject {
    Q_OBJECT
public:
    explicit HousePage(QWidget* container);
    void House_Init();

    QWidget* container_;

};
