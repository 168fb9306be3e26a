#pragma once

#include "markora/model/marker.h"

#include <array>
#include <vector>

namespace markora {

class CStreamPair;

/// The markers of both streams as they stood when nothing could be lost: just opened or
/// segmented (work the program can do again), loaded from or saved to a label file. A stream
/// whose labels or markers differ from that has work the window asks about before it goes.
class SavedLabels {
public:
    /// Takes stream n's markers (n = 1 or 2) as they are now as nothing to lose.
    void Remember(const CStreamPair& pair, int n);
    /// Whether stream n's markers changed since they were last remembered.
    bool Unsaved(const CStreamPair& pair, int n) const;
    /// Whether any stream's markers changed since.
    bool AnyUnsaved(const CStreamPair& pair) const;

private:
    std::array<std::vector<CMarkerList>, 2> m_lists;
};

} // namespace markora
