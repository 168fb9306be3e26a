#include "analyser/ui/gait_list_entry.h"

#include "analyser/model/drawing_surface.h"
#include "analyser/ui/painter_surface.h"

#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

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

} // namespace

void AddGaitEntry(QListWidget& list, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    auto* item = new QListWidgetItem(PenSample(list.count()), name.isEmpty() ? path : name);
    item->setToolTip(path);
    item->setData(Qt::UserRole, path);
    list.setIconSize(kSampleSize);
    list.addItem(item);
}

} // namespace analyser
