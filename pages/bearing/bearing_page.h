// Bearing page: its widgets, built in code inside its container, and its procedures.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>

class BearingPage : public QObject {
    Q_OBJECT
public:
    explicit BearingPage(QWidget* container);


    QWidget* container_;

};
