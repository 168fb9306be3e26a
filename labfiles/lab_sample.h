#pragma once

#include "common/point3.h"

#include <cmath>
#include <limits>
#include <optional>

namespace labfiles {

/// One sample of a marker: its position, or a gap; read like a std::optional<common::Point3<double>>. A gap is
/// kept as NaN coordinates, which no position holds (every reader and writer takes finite
/// numbers only), so a sample is three doubles and a long recording's table stays small.
class LabSample {
public:
    LabSample() = default;  ///< a gap
    LabSample(std::nullopt_t) {}
    LabSample(const common::Point3<double>& point) : m_point(point) {}

    bool has_value() const { return !std::isnan(m_point.x); }
    explicit operator bool() const { return has_value(); }
    const common::Point3<double>& operator*() const { return m_point; }
    const common::Point3<double>* operator->() const { return &m_point; }
    void reset() { *this = LabSample(); }

    friend bool operator==(const LabSample& a, const LabSample& b) { return a ? b && *a == *b : !b; }

private:
    static constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
    common::Point3<double> m_point{kGap, kGap, kGap};
};

} // namespace labfiles
