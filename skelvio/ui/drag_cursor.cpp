/*
 * Reads an animated cursor from a RIFF file in stages: the chunks are collected, each picture
 * becomes a QCursor, and the order and rate tables are combined into timed steps. A failure at any
 * stage gives nullopt rather than a partial cursor. LoadDragCursor tries several paths this way
 * and falls back to a still cursor.
 */
#include "skelvio/ui/drag_cursor.h"

#include "skelvio/ui/skelvio_art.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include <algorithm>

namespace skelvio {

namespace {

// 8 MiB, tested before the file is read into memory.
constexpr qint64 kMaxFileSize = 8 << 20;
constexpr quint32 kMaxSteps = 4096;

quint32 U32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 U16(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

/// The chunks of an animated cursor that matter, each size checked against the bytes there.
struct Chunks {
    QByteArray header;  ///< "anih"
    QByteArray rate;
    QByteArray sequence;
    std::vector<QByteArray> pictures;
};

// Collects the known chunks between begin and end, going into lists recursively; unknown ones are
// skipped, a later header or table replaces an earlier one, and pictures add up in file order.
bool ReadChunks(const QByteArray& data, qsizetype begin, qsizetype end, Chunks& chunks)
{
    qsizetype at = begin;
    while (at + 8 <= end) {
        const QByteArray id = data.mid(at, 4);
        const quint32 size = U32(data, at + 4);
        const qsizetype body = at + 8;
        // body is at most end here, so the difference is not negative and can be compared as
        // unsigned.
        if (size > static_cast<quint64>(end - body))
            return false;
        const QByteArray content = data.mid(body, size);
        if (id == "anih")
            chunks.header = content;
        else if (id == "rate")
            chunks.rate = content;
        else if (id == "seq ")
            chunks.sequence = content;
        else if (id == "icon")
            chunks.pictures.push_back(content);
        else if (id == "LIST" && size >= 4 && !ReadChunks(data, body + 4, body + size, chunks))
            return false;
        // Chunks are padded to an even length: a size of 5 moves on by 6, a size of 4 by 4.
        at = body + size + (size & 1);
    }
    return true;
}

// Takes the picture by value because it may rewrite the directory; the 22 bytes required are a
// 6-byte head and one 16-byte entry.
std::optional<QCursor> DecodeCursorPicture(QByteArray picture)
{
    // An icon directory: reserved 0, type 1 (icon) or 2 (cursor), count, 16-byte entries.
    if (picture.size() < 22 || U16(picture, 0) != 0 || U16(picture, 4) == 0)
        return std::nullopt;
    const quint16 type = U16(picture, 2);
    if (type != 1 && type != 2)
        return std::nullopt;
    int hotX = 0, hotY = 0;
    if (type == 2) {
        // A cursor keeps its hot spot where an icon keeps planes and bit count; the reader
        // wants an icon, so it gets one with the standard values.
        hotX = U16(picture, 10);
        hotY = U16(picture, 12);
        qToLittleEndian<quint16>(1, picture.data() + 2);
        qToLittleEndian<quint16>(1, picture.data() + 10);
        qToLittleEndian<quint16>(0, picture.data() + 12);
    }
    const QImage image = QImage::fromData(picture, "ICO");
    if (image.isNull())
        return std::nullopt;
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

/// Jiffies (1/60 s) as milliseconds, kept to a rate a cursor can sensibly show.
int Milliseconds(quint32 jiffies)
{
    // 10 jiffies give 166 ms; 0 is raised to 1 and gives 16 ms, and anything above 600 gives 10000
    // ms.
    return static_cast<int>(std::clamp<quint32>(jiffies, 1, 600) * 1000 / 60);
}

} // namespace

std::optional<AnimatedCursor> LoadAnimatedCursor(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return std::nullopt;
    const QByteArray data = file.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "ACON")
        return std::nullopt;
    Chunks chunks;
    // The RIFF size leaves out the first 8 bytes; the smaller value wins when the file was cut
    // short.
    const qsizetype end = std::min<qsizetype>(data.size(), 8 + static_cast<qsizetype>(U32(data, 4)));
    if (!ReadChunks(data, 12, end, chunks) || chunks.header.size() < 36 || chunks.pictures.empty())
        return std::nullopt;

    std::vector<QCursor> frames;
    for (const QByteArray& picture : chunks.pictures) {
        auto cursor = DecodeCursorPicture(picture);
        // One bad picture rejects the file, since the sequence refers to frames by index.
        if (!cursor)
            return std::nullopt;
        frames.push_back(*cursor);
    }
    // Without a sequence the frames play in order; the header's step count is then theirs.
    const quint32 steps = chunks.sequence.isEmpty() ? static_cast<quint32>(frames.size()) : U32(chunks.header, 8);
    const quint32 defaultRate = U32(chunks.header, 28);
    // Each table present needs 4 bytes per step, so the reads at 4 * i below stay inside.
    if (steps == 0 || steps > kMaxSteps || (!chunks.sequence.isEmpty() && chunks.sequence.size() < 4 * qsizetype(steps))
        || (!chunks.rate.isEmpty() && chunks.rate.size() < 4 * qsizetype(steps)))
        return std::nullopt;

    AnimatedCursor cursor;
    for (quint32 i = 0; i < steps; ++i) {
        // A sequence of 0, 1, 0 shows the first picture again as the third step.
        const quint32 frame = chunks.sequence.isEmpty() ? i : U32(chunks.sequence, 4 * i);
        if (frame >= frames.size())
            return std::nullopt;
        const quint32 rate = chunks.rate.isEmpty() ? defaultRate : U32(chunks.rate, 4 * i);
        cursor.steps.push_back({frames[frame], Milliseconds(rate)});
    }
    return cursor;
}

AnimatedCursor LoadDragCursor(const QString& folder)
{
    const QDir dir(folder);
    for (const char* name : {"3dwns.ani", "res/3dwns.ani", "obj/3dwns.ani"})
        if (auto cursor = LoadAnimatedCursor(dir.filePath(name)))
            return *cursor;
    return {{{FallbackDragCursor(), 0}}};
}

} // namespace skelvio
