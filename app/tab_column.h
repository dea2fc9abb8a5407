// The tab column as one keyboard stop: a layer over the tab pictures that
// takes the focus. The arrow keys move a cursor through the tabs in column
// order, Space or Enter opens the tab under it; a press on a tab opens it.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class TabColumn : public QWidget {
  public:
    // Lies over the column's tabs; tabs are given top to bottom.
    struct Tab {
        int index;   // what the window's SwitchPage takes
        QRect rect;  // in this widget's coordinates
    };
    TabColumn(QWidget* parent, std::vector<Tab> tabs);

    // Called with the index under the cursor on Space or Enter, or of the tab pressed.
    std::function<void(int index)> onOpen;

    // The cursor follows the tab the window shows.
    void setCurrent(int index);
    int cursor() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void moveTo(int place);

    std::vector<Tab> tabs_;
    int place_ = 0;  // the cursor, as a position in tabs_
};
