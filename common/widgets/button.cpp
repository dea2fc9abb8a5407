#include "common/widgets/button.h"

namespace tallora::widgets {

QPushButton* Button(QWidget* parent, const QString& caption, const QString& tooltip, int x, int y, int w,
                    int h) {
    auto* b = new QPushButton(caption, parent);
    b->setToolTip(tooltip);
    b->setAccessibleName(caption);
    b->setGeometry(x, y, w, h);
    return b;
}

}  // namespace tallora::widgets
