#pragma once

#include "analyser/model/drawing_surface.h"

#include <algorithm>
#include <span>
#include <vector>

namespace analyser {

/// Turns the points of one curve into the polylines that draw it. Consecutive points that
/// both satisfy the hit rule are joined; a point that fails it ends the polyline. Within one
/// pixel column a long recording has many points; for the solid pen they are reduced to those
/// that change the picture (first, lowest, highest, last): on a surface whose segments light
/// the pixels after their start up to their end, a solid curve covers exactly the pixels of
/// every segment with a few segments per column however many frames it has. A patterned pen
/// counts its pattern along every pixel of every segment, so its curves keep every turn.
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
        ++m_runPoints;
        if (!ReducesColumns()) {
            EmitPatterned(p);
            return;
        }
        if (m_points.empty() || p.x != m_columnX) {
            EndColumn();
            Emit(p);
            m_columnX = p.x;
            m_first = m_low = m_high = m_last = p.y;
            return;
        }
        m_low = std::min(m_low, p.y);
        m_high = std::max(m_high, p.y);
        m_last = p.y;
        m_columnHasMore = true;
    }

    /// The points of column x at `rows`, all hitting the graph, `low` and `high` the least and
    /// the greatest of them: the same as adding them one by one.
    void AddColumn(int x, std::span<const int> rows, int low, int high)
    {
        if (rows.empty())
            return;
        if (!ReducesColumns()) {
            AddTurns(x, rows);
            m_runPoints += rows.size();
            return;
        }
        Add({x, rows.front()}, true);
        if (rows.size() < 2)
            return;
        m_low = std::min(m_low, low);
        m_high = std::max(m_high, high);
        m_last = rows.back();
        m_columnHasMore = true;
        m_runPoints += rows.size() - 1;
    }

    /// Draws what is pending; the next point starts a new polyline.
    void EndRun()
    {
        EndColumn();
        if (m_runPoints >= 2 && m_points.size() == 1)
            m_points.push_back(m_points.back());  // a run that stays on one pixel still shows it
        if (m_points.size() >= 2)
            m_surface.Polyline(m_points, m_pen);
        m_points.clear();
        m_runPoints = 0;
    }

private:
    bool ReducesColumns() const { return m_pen.style == PenStyle::Solid; }

    // A column's later points: cover low…high, ending at the last point, going first to the
    // extreme that makes the way shorter.
    void EndColumn()
    {
        if (!m_columnHasMore)
            return;
        m_columnHasMore = false;
        const bool lowFirst = m_first <= m_last;
        Emit({m_columnX, lowFirst ? m_low : m_high});
        Emit({m_columnX, lowFirst ? m_high : m_low});
        Emit({m_columnX, m_last});
    }

    void Emit(Point p)
    {
        if (m_points.empty() || !(m_points.back() == p))
            m_points.push_back(p);
    }

    // Two steps on along one column in one direction walk the same pixels, and count the
    // pattern over them, as the one step they make together.
    void EmitPatterned(Point p)
    {
        const std::size_t n = m_points.size();
        if (n >= 2) {
            const Point a = m_points[n - 2], b = m_points[n - 1];
            if (a.x == b.x && b.x == p.x && (b.y - a.y > 0) == (p.y - b.y > 0) && p.y != b.y) {
                m_points.back() = p;
                return;
            }
        }
        Emit(p);
    }

    // EmitPatterned for every row of column x, the last two points held apart from the path
    // once both lie in the column: the points that do not turn only move the last one.
    void AddTurns(int x, std::span<const int> rows)
    {
        const auto inColumn = [&] {
            const std::size_t n = m_points.size();
            return n >= 2 && m_points[n - 2].x == x && m_points[n - 1].x == x;
        };
        std::size_t i = 0;
        for (; i < rows.size() && !inColumn(); ++i)
            EmitPatterned({x, rows[i]});
        if (i == rows.size())
            return;
        int before = m_points[m_points.size() - 2].y, last = m_points.back().y;
        for (; i < rows.size(); ++i) {
            const int y = rows[i];
            if (y == last)
                continue;
            if ((last > before) != (y > last)) {
                m_points.back().y = last;
                m_points.push_back({x, y});
                before = last;
            }
            last = y;
        }
        m_points.back().y = last;
    }

    DrawingSurface& m_surface;
    Pen m_pen;
    std::vector<Point> m_points;
    std::size_t m_runPoints = 0;
    int m_columnX = 0, m_first = 0, m_low = 0, m_high = 0, m_last = 0;
    bool m_columnHasMore = false;
};

} // namespace analyser
