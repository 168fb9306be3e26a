#include "analyser/ui/offscreen_dc.h"

namespace analyser {

QFont COffscreenDC::GraphFont()
{
    // The condensed stand-in keeps the legend left of the value axis, as Tahoma does.
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(11);  // 8 points on a 96-dpi screen, whatever the platform's dpi
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);  // crisp text in exactly its colour
    return font;
}

COffscreenDC::COffscreenDC(QPainter& target, const QRect& area, const QColor& background)
    : m_target(target), m_area(area), m_image(area.size(), QImage::Format_RGB32), m_painter(&m_image),
      m_surface(m_painter)
{
    m_image.fill(background);
    m_painter.translate(-area.topLeft());
    m_painter.setFont(GraphFont());
}

COffscreenDC::~COffscreenDC()
{
    m_painter.end();
    m_target.drawImage(m_area.topLeft(), m_image);
}

} // namespace analyser
