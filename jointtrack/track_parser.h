#pragma once

// Shared reading steps of the two joint-track readers, which differ only in their number types.

#include "common/status.h"
#include "common/token_scanner.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jointtrack::detail {

inline constexpr std::size_t kJointsPerFrame = 10;

/// One header number of type T; on failure `status` says which one and where. Messages name
/// the place, never the file's own bytes, which may be anything.
template <class T>
std::optional<T> ReadHeaderNumber(common::TokenScanner& scanner, std::string_view source, const char* what, common::Status& status)
{
    const std::string_view token = scanner.Next();
    if (token.empty()) {
        status = {common::StatusCode::BadHeader, std::string(source) + ": line " + std::to_string(scanner.Line())
                                             + ": the file ends before the " + what};
        return std::nullopt;
    }
    const auto value = common::ParseNumber<T>(token);
    if (!value)
        status = {common::StatusCode::BadHeader, std::string(source) + ": line " + std::to_string(scanner.Line())
                                             + ": the " + what + " is not a whole number"
                                             + (std::is_unsigned_v<T> ? " of 0 or more" : "")};
    return value;
}

/// Reads up to `frameCount` frames of ten (x, y, z) points and appends the complete ones to
/// `points`. Stops at the first damaged frame; the status then says how many frames were read.
/// Memory grows with the frames actually read, never with the announced count.
template <class Point>
common::Status ReadFrames(common::TokenScanner& scanner, std::uint64_t frameCount, std::string_view source, std::vector<Point>& points)
{
    using Value = decltype(Point::x);

    std::array<Point, kJointsPerFrame> frame;
    const auto read = [frameCount](std::uint64_t f) {
        return std::to_string(f) + " of " + std::to_string(frameCount) + " frames read";
    };
    for (std::uint64_t f = 0; f < frameCount; ++f) {
        for (Point& p : frame) {
            Value* const axes[3] = {&p.x, &p.y, &p.z};
            for (Value* axis : axes) {
                const std::string_view token = scanner.Next();
                if (token.empty()) {
                    // A file cut inside a number ends on what is left of it: the frame that
                    // number completed is not trusted.
                    if (axis == &frame.front().x && f > 0 && scanner.EndsInToken()) {
                        points.resize(points.size() - kJointsPerFrame);
                        --f;
                    }
                    return {common::StatusCode::ShortBody, std::string(source) + ": line " + std::to_string(scanner.Line())
                                                       + ": the file ends early; " + read(f)};
                }
                const auto value = common::ParseNumber<Value>(token);
                if (!value)
                    return {common::StatusCode::BadNumber, std::string(source) + ": line " + std::to_string(scanner.Line())
                                                       + ": a value is not a number; " + read(f)};
                *axis = *value;
            }
        }
        points.insert(points.end(), frame.begin(), frame.end());
    }
    return {};
}

} // namespace jointtrack::detail
