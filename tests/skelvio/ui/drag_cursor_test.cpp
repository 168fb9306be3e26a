#include "skelvio/ui/drag_cursor.h"

#include "skelvio/ui/skelvio_art.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

namespace skelvio {
namespace {

QByteArray Chunk(const QByteArray& id, const QByteArray& body)
{
    QByteArray size(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), size.data());
    return id + size + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

/// A cursor picture (.cur) of one colour with a hot spot, as Windows cursor editors write it.
QByteArray CursorPicture(QColor colour, int hotX, int hotY)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray ico;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "ICO"));
    qToLittleEndian<quint16>(2, ico.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(hotX), ico.data() + 10);
    qToLittleEndian<quint16>(static_cast<quint16>(hotY), ico.data() + 12);
    return ico;
}

QByteArray AnimatedCursor(const QList<QByteArray>& pictures)
{
    QByteArray frames = "fram";
    for (const QByteArray& p : pictures)
        frames += Chunk("icon", p);
    return Chunk("RIFF", "ACON" + Chunk("anih", QByteArray(36, '\0')) + Chunk("LIST", frames));
}

void Write(const std::filesystem::path& path, const QByteArray& data)
{
    std::filesystem::create_directories(path.parent_path());
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

TEST(DragCursor, ReadsTheFirstPictureOfAnAnimatedCursorWithItsHotSpot)
{
    gait::test::TempDir dir;
    Write(dir / "a.ani", AnimatedCursor({CursorPicture(Qt::red, 5, 7), CursorPicture(Qt::blue, 1, 1)}));
    const auto cursor = LoadAnimatedCursor(QString::fromStdString((dir / "a.ani").string()));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotSpot(), QPoint(5, 7));
    const QImage picture = cursor->pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(picture.pixel(10, 10) & 0xffffff, 0xff0000u);
}

TEST(DragCursor, RejectsDamagedFiles)
{
    gait::test::TempDir dir;
    const QByteArray good = AnimatedCursor({CursorPicture(Qt::red, 5, 7)});
    QByteArray hugeChunk = good;
    qToLittleEndian<quint32>(0xfffffff0u, hugeChunk.data() + 12 + 4);  // the "anih" size
    QByteArray badPicture = good;
    badPicture[good.indexOf("icon") + 8 + 2] = 7;  // neither icon nor cursor
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", "RIFX" + good.mid(4)},
        {"not ACON", good.left(8) + "WAVE" + good.mid(12)},
        {"chunk longer than the file", hugeChunk},
        {"cut in the picture", good.left(good.size() - 200)},
        {"no frames", Chunk("RIFF", "ACON" + Chunk("anih", QByteArray(36, '\0')))},
        {"picture type 7", badPicture},
    };
    for (const auto& c : cases) {
        Write(dir / "x.ani", c.data);
        EXPECT_FALSE(LoadAnimatedCursor(QString::fromStdString((dir / "x.ani").string()))) << c.name;
    }
    EXPECT_FALSE(LoadAnimatedCursor(QString::fromStdString((dir / "missing.ani").string())));
}

TEST(DragCursor, LooksInThreePlacesThenFallsBack)
{
    gait::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    EXPECT_EQ(LoadDragCursor(folder).hotSpot(), FallbackDragCursor().hotSpot());
    EXPECT_EQ(LoadDragCursor(folder).pixmap().toImage(), FallbackDragCursor().pixmap().toImage());

    Write(dir / "obj/3dwns.ani", AnimatedCursor({CursorPicture(Qt::red, 3, 3)}));
    EXPECT_EQ(LoadDragCursor(folder).hotSpot(), QPoint(3, 3));
    Write(dir / "res/3dwns.ani", AnimatedCursor({CursorPicture(Qt::red, 4, 4)}));
    EXPECT_EQ(LoadDragCursor(folder).hotSpot(), QPoint(4, 4));
    Write(dir / "3dwns.ani", "damaged");
    EXPECT_EQ(LoadDragCursor(folder).hotSpot(), QPoint(4, 4)) << "a damaged file is passed over";
    Write(dir / "3dwns.ani", AnimatedCursor({CursorPicture(Qt::red, 2, 9)}));
    EXPECT_EQ(LoadDragCursor(folder).hotSpot(), QPoint(2, 9));
}

} // namespace
} // namespace skelvio
