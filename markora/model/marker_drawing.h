#pragma once

#include "common/draw_surface.h"

namespace markora {

class CFramePanel;

/// The colour of a joint label from its three lowest bits: bit 0 red, bit 1 green, bit 2 blue.
/// A negative code names no joint and is drawn black, like code 0.
common::Rgb LabelColour(int label);

/// Draws the markers of the panel's frame over the whole of `surface`, a picture of width ×
/// height pixels, scaled from the frame's pixels: a highlighted marker as a dashed red cross of half-length r, any other as a disc of
/// its label's colour with a white outline. Over the white histogram plot (`onHistogram`) a
/// white disc gets a dark outline instead, so that it shows. Nothing when the frame has no
/// marker list or the panel holds no picture yet.
void DrawMarkers(const CFramePanel& panel, common::CDrawSurface& surface, int width, int height, int r,
                 bool onHistogram = false);

} // namespace markora
