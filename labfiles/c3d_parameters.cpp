/*
 * Walks the records of a C3D parameter section and answers questions about the values found there.
 * Read checks each record against the section's end, collects the parameters and stores them under
 * "GROUP:NAME", where Find looks them up. The processor type is kept with each parameter, because
 * numbers are decoded only when Number or Count16 asks for them, in the byte order of the machine
 * that wrote the file.
 */
#include "labfiles/c3d_parameters.h"

#include <cmath>

namespace labfiles {

std::optional<double> C3dParameter::Number(std::size_t i) const
{
    // Text has to leave first: its type is negative and would turn into a huge step in the
    // multiplication below.
    if (type == kC3dChar || i >= Count())
        return std::nullopt;
    const char* at = bytes.data() + i * static_cast<std::size_t>(type);
    if (type == kC3dByte)
        return static_cast<std::uint8_t>(*at);
    // The lambda's argument carries the processor as a compile-time constant in its type, which
    // selects the matching load function.
    return WithProcessor(processor, [&](auto p) -> std::optional<double> {
        if (type == kC3dInt16)
            return LoadInt16<decltype(p)::value>(at);
        const float v = LoadFloat<decltype(p)::value>(at);
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    });
}

// Undoes the sign of a stored int16, so -25536 becomes 40000; other types keep their value.
std::optional<double> C3dParameter::Count16(std::size_t i) const
{
    const auto v = Number(i);
    return v && type == kC3dInt16 && *v < 0 ? std::optional<double>(*v + 65536) : v;
}

// The first dimension is the length of one string, so 12 bytes with dimensions (4, 3) hold 3
// strings, and text with a single dimension holds one. The test for 0 guards the division.
std::size_t C3dParameter::StringCount() const
{
    if (type != kC3dChar || dims.empty() || dims[0] == 0)
        return 0;
    return bytes.size() / dims[0];
}

std::string_view C3dParameter::String(std::size_t i) const
{
    if (i >= StringCount())
        return {};
    return TrimmedC3dText(bytes.substr(i * dims[0], dims[0]));
}

std::string_view TrimmedC3dText(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

// `start` is the section's first byte and `end` the one past its last; `end` must not exceed the
// size of `bytes`, since the checks compare against `end` alone.
std::optional<std::string> C3dParameters::Read(std::string_view bytes, std::size_t start, std::size_t end,
                                               C3dProcessor processor)
{
    auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    std::map<int, std::string> groups;
    struct Pending {
        int group;
        std::string name;
        C3dParameter parameter;
    };
    // Parameters wait here until the walk is over, as the record naming their group may come
    // later.
    std::vector<Pending> pending;
    std::size_t at = start + 4;
    for (;;) {
        auto where = [&] { return " (parameter record at byte " + std::to_string(at) + ")"; };
        if (at + 2 > end)
            return "the parameter section ends inside a record" + where();
        const std::size_t nameLength = static_cast<std::size_t>(std::abs(static_cast<std::int8_t>(byte(at))));
        const auto id = static_cast<std::int8_t>(byte(at + 1));
        if (nameLength == 0 || id == 0)
            break;
        const std::size_t offsetAt = at + 2 + nameLength;
        if (offsetAt + 2 > end)
            return "the parameter section ends inside a record" + where();
        const std::string name(bytes.substr(at + 2, nameLength));
        // Unlike the single bytes around it, the offset depends on byte order and has to be read
        // as the file's processor wrote it.
        const std::int16_t offset = WithProcessor(processor, [&](auto p) { return LoadInt16<decltype(p)::value>(bytes.data() + offsetAt); });
        const std::size_t next = offsetAt + static_cast<std::size_t>(static_cast<std::uint16_t>(offset));
        if (id < 0) {
            groups[-id] = name;
        } else {
            std::size_t p = offsetAt + 2;
            if (p + 2 > end)
                return "the parameter " + name + " ends early" + where();
            C3dParameter parameter;
            parameter.processor = processor;
            parameter.type = static_cast<std::int8_t>(byte(p));
            const std::size_t dimCount = byte(p + 1);
            p += 2;
            if (parameter.type != kC3dChar && parameter.type != kC3dByte && parameter.type != kC3dInt16 && parameter.type != kC3dFloat)
                return "the parameter " + name + " has the unknown data type " + std::to_string(parameter.type) + where();
            if (dimCount > 7 || p + dimCount > end)
                return "the parameter " + name + " has a damaged list of dimensions" + where();
            // Starts at one element, so a parameter without dimensions is a single value.
            std::size_t size = static_cast<std::size_t>(std::abs(parameter.type));
            for (std::size_t d = 0; d < dimCount; ++d) {
                parameter.dims.push_back(byte(p + d));
                size *= parameter.dims.back();  // at most 4 · 255^7: no overflow
            }
            p += dimCount;
            if (p + size > end)
                return "the parameter " + name + " claims " + std::to_string(size) + " bytes of data, the section holds "
                       + std::to_string(end - p) + where();
            parameter.bytes = bytes.substr(p, size);
            pending.push_back({id, name, parameter});
        }
        // An offset that reaches the section's end or beyond closes the list just as 0 does, and
        // the record just read is kept.
        if (offset == 0 || (offset > 0 && next >= end))
            break;
        // A negative offset would lead backwards; refusing it makes `at` grow with every round, so
        // the loop ends.
        if (offset < 0 || next <= at)
            return "the parameter record " + name + " points outside the parameter section" + where();
        at = next;
    }
    // Parameters of an unnamed group are left out, and emplace keeps the first of two with the
    // same key.
    for (Pending& p : pending) {
        const auto group = groups.find(p.group);
        if (group != groups.end())
            m_parameters.emplace(group->second + ':' + p.name, std::move(p.parameter));
    }
    return std::nullopt;
}

// The match is exact, including case; null means that no such parameter was stored.
const C3dParameter* C3dParameters::Find(std::string_view group, std::string_view name) const
{
    const auto it = m_parameters.find(std::string(group) + ':' + std::string(name));
    return it == m_parameters.end() ? nullptr : &it->second;
}

} // namespace labfiles
