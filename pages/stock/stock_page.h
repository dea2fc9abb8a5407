// Stock page: its widgets, built in code inside its container, and its procedures.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>

class StockPage : public QObject {
    Q_OBJECT
public:
    explicit StockPage(QWidget* container);
    void Stock_Init();

    QWidget* container_;

};
