#include "analyser/ui/gait_list_entry.h"

#include "analyser/model/drawing_surface.h"
#include "analyser/ui/painter_surface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyledItemDelegate>

namespace analyser {
namespace {

constexpr QSize kSampleSize(36, 8);

// A black line of the gait's pen, drawn as the graphs draw their curves.
QPixmap PenSample(int position)
{
    QImage image(kSampleSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        CPainterSurface surface(painter);
        const int row = kSampleSize.height() / 2;
        surface.Line({0, row}, {kSampleSize.width() - 1, row}, Pen{StyleOfPosition(position), Rgb{0, 0, 0}});
    }
    return QPixmap::fromImage(image);
}

// Entries as wide as the list (a list never lays an entry out narrower than its size hint),
// each showing its path cut to the room it has.
class PathDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {0, QStyledItemDelegate::sizeHint(option, index).height()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        const QStyle* style = shown.widget ? shown.widget->style() : QApplication::style();
        // The style keeps this margin on both sides of an entry's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, shown.widget) + 1;
        const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &shown, shown.widget).width() - 2 * margin;
        shown.text = ElidedPath(shown.text, shown.fontMetrics, room);
        style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, shown.widget);
    }
};

} // namespace

QString ElidedPath(const QString& path, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(path) <= room)
        return path;
    const qsizetype nameStart = path.lastIndexOf('/') + 1;
    const QString name = path.mid(nameStart);
    const int folderRoom = room - metrics.horizontalAdvance(name);
    const QString ellipsis(QChar(0x2026));
    if (nameStart == 0 || folderRoom < metrics.horizontalAdvance(ellipsis))
        return metrics.elidedText(path, Qt::ElideLeft, room);
    return metrics.elidedText(path.left(nameStart), Qt::ElideMiddle, folderRoom) + name;
}

void AddGaitEntry(QListWidget& list, const QString& path)
{
    auto* item = new QListWidgetItem(PenSample(list.count()), path);
    item->setToolTip(path);
    item->setData(Qt::UserRole, path);
    list.setIconSize(kSampleSize);
    if (!dynamic_cast<PathDelegate*>(list.itemDelegate()))
        list.setItemDelegate(new PathDelegate(&list));
    list.addItem(item);
}

} // namespace analyser
