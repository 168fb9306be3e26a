#pragma once

#include "labfiles/c3d_words.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace labfiles {

enum : std::int8_t { kC3dChar = -1, kC3dByte = 1, kC3dInt16 = 2, kC3dFloat = 4 };

/// One parameter of a C3D file: its type, dimensions and data, read in its file's processor type.
struct C3dParameter {
    std::int8_t type = 0;
    std::vector<std::size_t> dims;
    std::string_view bytes;
    C3dProcessor processor = C3dProcessor::Intel;

    std::size_t Count() const { return bytes.size() / static_cast<std::size_t>(type < 0 ? -type : type); }
    /// Entry `i` as a number (finite floats only).
    std::optional<double> Number(std::size_t i = 0) const;
    /// An int16 count, read as unsigned as C3D writers store counts.
    std::optional<double> Count16(std::size_t i = 0) const;
    /// The number of strings of a character parameter: one per column of its first dimension.
    std::size_t StringCount() const;
    /// String `i` without the spaces and NULs that pad it.
    std::string_view String(std::size_t i = 0) const;
};

/// A C3D string without the spaces and NULs around it.
std::string_view TrimmedC3dText(std::string_view s);

/// The parameters of a C3D file by "GROUP:NAME".
class C3dParameters {
public:
    /// Walks the records of the section starting at byte `start` of `bytes`, none reaching past
    /// `end`; the damage, if any. A record whose offset points forward past `end` is the last,
    /// as writers that leave a stray offset on their last record expect.
    std::optional<std::string> Read(std::string_view bytes, std::size_t start, std::size_t end, C3dProcessor processor);
    const C3dParameter* Find(std::string_view group, std::string_view name) const;

private:
    std::map<std::string, C3dParameter, std::less<>> m_parameters;
};

} // namespace labfiles
