#pragma once

#include "markora/model/marker.h"

namespace markora {

// Hand edits of one frame's marker list, as the frame dialog makes them. Positions are in the
// frame's own pixels.

/// Highlights the first marker less than 5 pixels from (fx, fy) in both directions and clears
/// every other; without one, clears all. True when the highlight changed.
bool HoverSelect(CMarkerList& list, int fx, int fy);

/// Moves every highlighted marker to (fx, fy). True when one moved.
bool DragSelected(CMarkerList& list, int fx, int fy);

/// Appends a NOT ASSIGNED marker at (fx, fy), not highlighted.
void AddMarker(CMarkerList& list, int fx, int fy);

/// Removes the first highlighted marker; the others keep their order.
void DeleteSelected(CMarkerList& list);

/// The label of the first highlighted marker; 0 when none is highlighted.
int SelectedLabel(const CMarkerList& list);

/// Gives every highlighted marker the label `code`.
void SetSelectedLabel(CMarkerList& list, int code);

} // namespace markora
