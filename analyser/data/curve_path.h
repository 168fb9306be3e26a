#pragma once

#include "analyser/data/drawing_surface.h"

#include <algorithm>
#include <vector>

namespace analyser {

/// Turns the points of one curve into the polylines that draw it. Consecutive points that
/// both satisfy the hit rule are joined; a point that fails it ends the polyline. Within one
/// pixel column a long recording has many points; they are reduced to those that change the
/// picture (first, lowest, highest, last), so a curve covers the same pixels (up to where a
/// column's stroke ends) with a few segments per column however many frames it has.
class CurvePath {
public:
    CurvePath(DrawingSurface& surface, const Pen& pen) : m_surface(surface), m_pen(pen) {}
    ~CurvePath() { EndRun(); }
    CurvePath(const CurvePath&) = delete;
    CurvePath& operator=(const CurvePath&) = delete;

    /// The next point of the curve and whether it hits the graph.
    void Add(Point p, bool hits)
    {
        if (!hits) {
            EndRun();
            return;
        }
        if (m_points.empty() || p.x != m_columnX) {
            EndColumn();
            Emit(p);
            m_columnX = p.x;
            m_low = m_high = m_last = p.y;
            return;
        }
        m_low = std::min(m_low, p.y);
        m_high = std::max(m_high, p.y);
        m_last = p.y;
        m_columnHasMore = true;
    }

    /// Draws what is pending; the next point starts a new polyline.
    void EndRun()
    {
        EndColumn();
        if (m_points.size() >= 2)
            m_surface.Polyline(m_points, m_pen);
        m_points.clear();
    }

private:
    // A column's later points: cover low…high, ending at the last point, from the extreme
    // farther from it.
    void EndColumn()
    {
        if (!m_columnHasMore)
            return;
        m_columnHasMore = false;
        const bool endsHigh = m_high - m_last < m_last - m_low;
        Emit({m_columnX, endsHigh ? m_low : m_high});
        Emit({m_columnX, endsHigh ? m_high : m_low});
        Emit({m_columnX, m_last});
    }

    void Emit(Point p)
    {
        if (m_points.empty() || !(m_points.back() == p))
            m_points.push_back(p);
    }

    DrawingSurface& m_surface;
    Pen m_pen;
    std::vector<Point> m_points;
    int m_columnX = 0, m_low = 0, m_high = 0, m_last = 0;
    bool m_columnHasMore = false;
};

} // namespace analyser
