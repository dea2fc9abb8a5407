// The reference for the start-up benchmark: a bare Qt Widgets window of the
// same size with about two hundred labels, fields, lists and buttons on ten
// stacked pages, and nothing else.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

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
    w.show();
    return app.exec();
}
