/*
 * Builds small animated cursor files in memory with the helpers of ani_fixture.h, writes them to a
 * temporary folder and reads them back through LoadAnimatedCursor and LoadDragCursor. Good files
 * must give the right pictures, hot spots and times, and damaged ones must give no cursor. The
 * last test adds files place by place to show the search order and the fallback.
 */
#include "skelvio/ui/drag_cursor.h"

#include "ani_fixture.h"
#include "skelvio/ui/skelvio_art.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

namespace skelvio {
namespace {

using namespace test;

// Creates the parent folders first, since some tests write into obj and res below an empty folder.
// The file closes when the function returns, so the data can be read back at once.
void Write(const std::filesystem::path& path, const QByteArray& data)
{
    std::filesystem::create_directories(path.parent_path());
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QRgb Colour(const QCursor& cursor)
{
    // The test pictures have one colour, so a single pixel stands for the whole; the mask removes
    // the alpha byte.
    return cursor.pixmap().toImage().pixel(10, 10) & 0xffffff;
}

TEST(DragCursor, ReadsThePicturesWithTheirHotSpotsAndTimes)
{
    gait::test::TempDir dir;
    const QString path = QString::fromStdString((dir / "a.ani").string());
    Write(dir / "a.ani", AniFile({CursorPicture(Qt::red, 5, 7), CursorPicture(Qt::blue, 1, 1)}));
    const auto inOrder = LoadAnimatedCursor(path);
    ASSERT_TRUE(inOrder);
    ASSERT_EQ(inOrder->steps.size(), 2u);
    EXPECT_EQ(inOrder->steps[0].cursor.hotSpot(), QPoint(5, 7));
    EXPECT_EQ(inOrder->steps[0].cursor.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(Colour(inOrder->steps[0].cursor), 0xff0000u);
    EXPECT_EQ(Colour(inOrder->steps[1].cursor), 0x0000ffu);
    EXPECT_EQ(inOrder->steps[1].cursor.hotSpot(), QPoint(1, 1));
    // A jiffy is a sixtieth of a second: 10 * 1000 / 60 = 166.67, cut to 166.
    EXPECT_EQ(inOrder->steps[0].durationMs, 166) << "10 jiffies of the header's rate";

    // A sequence of three steps over the two pictures, each with its own rate.
    QByteArray frames = "fram" + Chunk("icon", CursorPicture(Qt::red, 5, 7)) + Chunk("icon", CursorPicture(Qt::blue, 1, 1));
    // The sequence 1, 0, 1 shows blue, red, blue. The rates 6, 12 and 3 replace the header's 10
    // and give 100, 200 and 50 ms.
    Write(dir / "a.ani", Chunk("RIFF", "ACON" + Header(2, 3, 10, true) + Chunk("rate", Words({6, 12, 3}))
                                           + Chunk("seq ", Words({1, 0, 1})) + Chunk("LIST", frames)));
    const auto sequenced = LoadAnimatedCursor(path);
    ASSERT_TRUE(sequenced);
    ASSERT_EQ(sequenced->steps.size(), 3u);
    const QRgb colours[] = {0x0000ff, 0xff0000, 0x0000ff};
    const int times[] = {100, 200, 50};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Colour(sequenced->steps[i].cursor), colours[i]) << i;
        EXPECT_EQ(sequenced->steps[i].durationMs, times[i]) << i;
    }
}

TEST(DragCursor, RejectsDamagedFiles)
{
    gait::test::TempDir dir;
    const QByteArray good = AniFile({CursorPicture(Qt::red, 5, 7)});
    QByteArray hugeChunk = good;
    // The first 12 bytes are "RIFF", its size and "ACON", and the chunk id takes 4 more. The size
    // is close to the 32-bit limit: added to the body's offset of 20 in 32 bits it would wrap
    // round to 4 and seem to fit.
    qToLittleEndian<quint32>(0xfffffff0u, hugeChunk.data() + 12 + 4);  // the "anih" size
    QByteArray badPicture = good;
    // The picture starts after the chunk's 8 bytes of id and size, and its type word lies 2 bytes
    // further in.
    badPicture[good.indexOf("icon") + 8 + 2] = 7;  // neither icon nor cursor
    // The cases cover wrong ids, sizes beyond the data, missing chunks, and sequence or rate lists
    // that don't match the step and picture counts.
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", "RIFX" + good.mid(4)},
        {"not ACON", good.left(8) + "WAVE" + good.mid(12)},
        {"chunk longer than the file", hugeChunk},
        {"cut in the picture", good.left(good.size() - 200)},
        {"no frames", Chunk("RIFF", "ACON" + Header(0, 0, 10, false))},
        {"no header", Chunk("RIFF", "ACON" + Chunk("LIST", "fram" + Chunk("icon", CursorPicture(Qt::red, 1, 1))))},
        {"picture type 7", badPicture},
        {"sequence past the pictures", Chunk("RIFF", "ACON" + Header(1, 2, 10, true) + Chunk("seq ", Words({0, 1}))
                                                         + Chunk("LIST", "fram" + Chunk("icon", CursorPicture(Qt::red, 1, 1))))},
        {"sequence shorter than its steps", Chunk("RIFF", "ACON" + Header(1, 3, 10, true) + Chunk("seq ", Words({0}))
                                                              + Chunk("LIST", "fram" + Chunk("icon", CursorPicture(Qt::red, 1, 1))))},
        {"rates shorter than the steps", AniFile({CursorPicture(Qt::red, 1, 1), CursorPicture(Qt::red, 1, 1)}, Chunk("rate", Words({5})))},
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
    // With the folder still empty, the result must be the built-in cursor as a single step.
    const AnimatedCursor fallback = LoadDragCursor(folder);
    ASSERT_EQ(fallback.steps.size(), 1u);
    EXPECT_EQ(fallback.steps[0].cursor.hotSpot(), FallbackDragCursor().hotSpot());
    EXPECT_EQ(fallback.steps[0].cursor.pixmap().toImage(), FallbackDragCursor().pixmap().toImage());
    // Loads from disk again on each call, so a file written in between is noticed.
    const auto hotSpot = [&] { return LoadDragCursor(folder).steps.front().cursor.hotSpot(); };

    // Files are added from the last place searched to the first: obj, then res, then the folder
    // itself. The hot spots differ, so the point that comes back tells which file was used.
    Write(dir / "obj/3dwns.ani", AniFile({CursorPicture(Qt::red, 3, 3)}));
    EXPECT_EQ(hotSpot(), QPoint(3, 3));
    Write(dir / "res/3dwns.ani", AniFile({CursorPicture(Qt::red, 4, 4)}));
    EXPECT_EQ(hotSpot(), QPoint(4, 4));
    // The damaged file sits in the place searched first, so the search must go on to res and not
    // stop at the fallback.
    Write(dir / "3dwns.ani", "damaged");
    EXPECT_EQ(hotSpot(), QPoint(4, 4)) << "a damaged file is passed over";
    Write(dir / "3dwns.ani", AniFile({CursorPicture(Qt::red, 2, 9)}));
    EXPECT_EQ(hotSpot(), QPoint(2, 9));
}

} // namespace
} // namespace skelvio
