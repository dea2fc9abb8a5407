// The reference for the start-up benchmark: a bare Qt Widgets window of the
// same size with about two hundred labels, fields, lists and buttons on ten
// stacked pages, and nothing else.
// For the idle probe's references, an argument adds a one-second timer:
//   --tick   the timer does nothing (what a wake-up a second costs at least),
//   --clock  a label shows the time and is given its new text every second
//            (the least a Qt window with a live one-second line does).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("bare window"));
    w.setFixedSize(695, 567);
    for (int p = 0; p < 10; ++p) {
        new QLabel(QStringLiteral("标签 %1").arg(p), &w);
        auto* page = new QWidget(&w);
        page->setGeometry(130, 74, 553, 483);
        for (int i = 0; i < 6; ++i) {
            new QLabel(QStringLiteral("项目%1：").arg(i), page);
            (new QLabel(QStringLiteral("元"), page))->move(200, 30 * i);
            (new QLineEdit(QStringLiteral("0"), page))->move(80, 30 * i);
        }
        auto* combo = new QComboBox(page);
        combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
        combo->move(300, 0);
        for (int b = 0; b < 3; ++b) (new QPushButton(QStringLiteral("按钮"), page))->move(300 + 80 * b, 200);
    }
    const bool tick = argc > 1 && std::strcmp(argv[1], "--tick") == 0;
    const bool clock = argc > 1 && std::strcmp(argv[1], "--clock") == 0;
    QTimer timer;
    if (clock) {
        auto* line = new QLabel(&w);
        line->setGeometry(130, 20, 553, 30);
        line->setAlignment(Qt::AlignCenter);
        QObject::connect(&timer, &QTimer::timeout, line, [line] {
            line->setText(QTime::currentTime().toString(QStringLiteral("现在是：H 时 m 分 s 秒")));
        });
    }
    if (tick || clock) timer.start(1000);
    w.show();
    return app.exec();
}
