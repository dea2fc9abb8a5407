#include "standard_list.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

#include "common/qt/settings.h"
#include "common/qt/text.h"
#include "common/widgets/look.h"

namespace tallora::kit {
namespace {

// The kept choice, by name rather than position, so a longer list later
// still reads what was kept.
constexpr const char* kKeys[] = {"original", "2026"};

// The page's right edge, where the separator lines end.
constexpr int kRightEdge = 543;
constexpr int kListWidth = 104, kCaptionWidth = 44, kHeight = 22;

}  // namespace

StandardList::StandardList(QWidget* page, const char* key, const char* group, const char* fileName,
                           FigureCheck check, int y)
    : group_(QString::fromUtf8(group)), fileName_(QString::fromUtf8(fileName)), check_(std::move(check)) {
    const QString tip = QStringLiteral("计算所用的费率、税率和利率标准");
    list_ = new QComboBox(page);  // a drop-down list of its items only
    list_->setObjectName(QStringLiteral("Combo_%1_标准").arg(QString::fromUtf8(key)));
    list_->addItem(QStringLiteral("原版"));
    list_->addItem(QStringLiteral("2026年现行"));
    list_->setItemData(0, QStringLiteral("程序原有的标准"), Qt::ToolTipRole);
    list_->setItemData(1, QStringLiteral("2026年的现行标准，各项数据及其日期、来源见帮助"), Qt::ToolTipRole);
    list_->setCurrentIndex(-1);
    list_->setToolTip(tip);
    list_->setAccessibleName(QStringLiteral("标准"));
    list_->setAccessibleDescription(tip);
    // Taken by a click, not by Tab: the pages' Tab walks stay as they were.
    list_->setFocusPolicy(Qt::ClickFocus);
    list_->setGeometry(kRightEdge - kListWidth, y, kListWidth, kHeight);

    caption_ = look::Caption(page, QStringLiteral("标准："), look::kBlue,
                             kRightEdge - kListWidth - kCaptionWidth, y, kCaptionWidth, kHeight);
    caption_->setObjectName(QStringLiteral("Label_%1_标准").arg(QString::fromUtf8(key)));
    caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

Standard StandardList::chosen() const {
    return list_->currentIndex() == static_cast<int>(Standard::Current) ? Standard::Current
                                                                        : Standard::Original;
}

QVariant StandardList::value(const QString& name) const {
    return OpenSettings()->value(group_ + QLatin1Char('/') + name);
}

void StandardList::setValue(const QString& name, const QVariant& v) const {
    auto settings = OpenSettings();
    const QString key = group_ + QLatin1Char('/') + name;
    if (settings->value(key) != v) settings->setValue(key, v);
}

Standard StandardList::kept() const {
    return value(QStringLiteral("standard")).toString() == QLatin1String(kKeys[1]) ? Standard::Current
                                                                                   : Standard::Original;
}

void StandardList::keep() const {
    // Nothing kept reads as 原版: a user who never chose leaves no file behind.
    if (chosen() == kept()) return;
    setValue(QStringLiteral("standard"), QString::fromLatin1(kKeys[static_cast<int>(chosen())]));
}

const figures::FigureSet* StandardList::current() {
    if (!tried_) {
        tried_ = true;
        set_ = LoadFigureSet(fileName_, check_);
        if (!set_) {
            if (auto* model = qobject_cast<QStandardItemModel*>(list_->model())) {
                QStandardItem* item = model->item(static_cast<int>(Standard::Current));
                item->setEnabled(false);
                item->setToolTip(QStringLiteral("数据文件 %1 缺失或损坏，暂不能使用").arg(fileName_));
            }
        }
    }
    if (!set_) {
        const QSignalBlocker quiet(list_);
        list_->setCurrentIndex(static_cast<int>(Standard::Original));
        return nullptr;
    }
    return &*set_;
}

}  // namespace tallora::kit
