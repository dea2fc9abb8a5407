// Body page: its widgets, built in code inside its container, and its procedures.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>

class BodyPage : public QObject {
    Q_OBJECT
public:
    explicit BodyPage(QWidget* container);


    QWidget* container_;

};
