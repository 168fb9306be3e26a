#pragma once

// Windows animated cursor files made in the tests: RIFF chunks around cursor pictures.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <initializer_list>

namespace skelvio::test {

/// One RIFF chunk: id, little-endian size, body, padded to an even length.
inline QByteArray Chunk(const QByteArray& id, const QByteArray& body)
{
    QByteArray size(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), size.data());
    return id + size + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

/// A cursor picture (.cur) of one colour with a hot spot, as Windows cursor editors write it.
inline QByteArray CursorPicture(QColor colour, int hotX, int hotY)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray ico;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "ICO");
    qToLittleEndian<quint16>(2, ico.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(hotX), ico.data() + 10);
    qToLittleEndian<quint16>(static_cast<quint16>(hotY), ico.data() + 12);
    return ico;
}

inline QByteArray Words(std::initializer_list<quint32> words)
{
    QByteArray out(static_cast<qsizetype>(4 * words.size()), '\0');
    qsizetype at = 0;
    for (quint32 w : words)
        qToLittleEndian<quint32>(w, out.data() + (at++) * 4);
    return out;
}

/// The header: size 36, frame and step counts, 32 × 32, 0 bits, 1 plane, the display rate
/// in jiffies, flags (1: the frames are icons or cursors, 2: a sequence follows).
inline QByteArray Header(quint32 frames, quint32 steps, quint32 rate, bool sequence)
{
    return Chunk("anih", Words({36, frames, steps, 32, 32, 0, 1, rate, sequence ? 3u : 1u}));
}

inline QByteArray AniFile(const QList<QByteArray>& pictures, const QByteArray& extra = {}, quint32 rate = 10)
{
    QByteArray frames = "fram";
    for (const QByteArray& p : pictures)
        frames += Chunk("icon", p);
    const auto steps = static_cast<quint32>(pictures.size());
    return Chunk("RIFF", "ACON" + Header(steps, steps, rate, false) + extra + Chunk("LIST", frames));
}

} // namespace skelvio::test
