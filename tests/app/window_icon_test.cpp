// The window icon is the desktop entry's icon: the PNGs made from its drawing
// (compared premultiplied, as a pixmap holds them).
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include "app/pictures.h"

namespace {

TEST(WindowIcon, IsTheCommittedIconAtEverySize) {
    const QIcon icon = tallora::pictures::Icon();
    for (int size : {16, 24, 32, 48, 64}) {
        const QString file = QStringLiteral(TALLORA_ICON_DIR "/%1x%1/apps/org.tallora.Tallora.png").arg(size);
        const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(expected.isNull()) << file.toStdString();
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage got =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(got, expected) << size;
    }
}

}  // namespace
