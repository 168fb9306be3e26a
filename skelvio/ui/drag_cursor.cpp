#include "skelvio/ui/drag_cursor.h"

#include "skelvio/ui/skelvio_art.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

namespace skelvio {

namespace {

constexpr qint64 kMaxFileSize = 8 << 20;

quint32 U32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 U16(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

/// Walks the chunks in [begin, end) and returns the data of the first "icon" chunk, looking
/// inside LIST chunks; every size is checked against the bytes that are there.
std::optional<QByteArray> FindIcon(const QByteArray& data, qsizetype begin, qsizetype end)
{
    qsizetype at = begin;
    while (at + 8 <= end) {
        const QByteArray id = data.mid(at, 4);
        const quint32 size = U32(data, at + 4);
        const qsizetype body = at + 8;
        if (size > static_cast<quint64>(end - body))
            return std::nullopt;
        if (id == "icon")
            return data.mid(body, size);
        if (id == "LIST" && size >= 4)
            if (auto icon = FindIcon(data, body + 4, body + size))
                return icon;
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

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

} // namespace

std::optional<QCursor> LoadAnimatedCursor(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return std::nullopt;
    const QByteArray data = file.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "ACON")
        return std::nullopt;
    const qsizetype end = std::min<qsizetype>(data.size(), 8 + static_cast<qsizetype>(U32(data, 4)));
    const auto picture = FindIcon(data, 12, end);
    return picture ? DecodeCursorPicture(*picture) : std::nullopt;
}

QCursor LoadDragCursor(const QString& folder)
{
    const QDir dir(folder);
    for (const char* name : {"3dwns.ani", "res/3dwns.ani", "obj/3dwns.ani"})
        if (auto cursor = LoadAnimatedCursor(dir.filePath(name)))
            return *cursor;
    return FallbackDragCursor();
}

} // namespace skelvio
