#include "action_row.h"

#include "common/widgets/button.h"
#include "common/widgets/look.h"

namespace tallora::kit {

ActionRow AddActionRow(QWidget* parent, const char* key, int x, int y, int step, int width) {
    ActionRow row{
        look::Button(parent, QStringLiteral("计算"), QStringLiteral("确认无误后点击进行计算"), x, y, width),
        look::Button(parent, QStringLiteral("重置↑"), QStringLiteral("重置所有用户输入数据"), x + step, y,
                     width),
        look::Button(parent, QStringLiteral("归零↓"), QStringLiteral("归零所有计算输出结果"), x + 2 * step, y,
                     width),
    };
    const QString name = QStringLiteral("Command_%1_%2").arg(QString::fromUtf8(key));
    row.workOut->setObjectName(name.arg(QStringLiteral("WorkOut")));
    row.reset->setObjectName(name.arg(QStringLiteral("Reset")));
    row.zero->setObjectName(name.arg(QStringLiteral("Zero")));
    widgets::SetDefaultButton(parent, row.workOut);
    return row;
}

}  // namespace tallora::kit
