#pragma once

#include <QSize>

class QPainter;

namespace markora {

class CFramePanel;

/// Paints one panel over a `size` rectangle: its picture (or, with `histogram`, its colour
/// histograms) stretched over all of it, then its frame's markers of size `markerSize`.
void PaintPanel(const CFramePanel& panel, QPainter& painter, QSize size, bool histogram, int markerSize);

} // namespace markora
