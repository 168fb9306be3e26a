/*
 * Decides which marker stands for each of the ten joint slots, either by matching a file's names
 * against built-in presets or by parsing a mapping text. Joint j of a side is slot 5 · side + j
 * throughout, and a leg is all or nothing: preset matching drops an incomplete one, while parsing
 * and resolving refuse it. Preset matches already carry the file's spelling; names from a mapping
 * text are as typed, so ResolveMarkerMapping has to look them up among the file's markers.
 */
#include "labfiles/marker_mapping.h"

#include "labfiles/joint_slots.h"

#include "common/file_io.h"

#include <cctype>

namespace labfiles {
namespace {

using Landmarks = std::vector<std::string_view>;

/// A preset: its name and, per joint (hip … toes), the landmark codes that follow the side
/// letter, the preferred first.
struct Preset {
    std::string_view name;
    std::array<Landmarks, 5> joints;
};

// Codes are compared with normalised names, so they must be upper case and free of dots, spaces,
// underscores and hyphens. These lists are copied into kLandmarkPresets when it is initialised and
// so must be defined before it.
const Landmarks kKnee{"KNE", "KNEE", "LFC", "FLE", "LEP", "KJL", "KNJNTLN"};
const Landmarks kAnkle{"ANK", "ANKLE", "LMA", "MAL", "FAL"};
const Landmarks kHeel{"HEE", "HEEL", "CAL", "FCC"};
const Landmarks kToes{"TOE", "TO", "TOES", "MT2", "FM2", "MET", "MT1", "FM1", "MT5", "FM5"};

// Tried in this order, and only the hip differs: a file with both hip landmarks on a whole leg
// gets the trochanter.
const std::array<Preset, 2> kLandmarkPresets{{
    {"greater trochanter", {Landmarks{"GTR", "GRT", "TROC", "FTC"}, kKnee, kAnkle, kHeel, kToes}},
    {"anterior iliac spine", {Landmarks{"ASI", "ASIS", "IAS"}, kKnee, kAnkle, kHeel, kToes}},
}};

/// The first of `names` that is `wanted`, compared exactly and then normalised.
std::optional<std::string> Find(const std::vector<std::string>& names, const std::string& wanted)
{
    // The exact pass covers the whole list before the looser one starts, so with "l_hip" and
    // "L_HIP" in a file, "L_HIP" finds the second. Among names that differ only in normalised
    // details, the first wins.
    for (const std::string& n : names)
        if (n == wanted)
            return n;
    const std::string key = NormalisedMarkerName(wanted);
    for (const std::string& n : names)
        if (NormalisedMarkerName(n) == key)
            return n;
    return std::nullopt;
}

/// Keeps the sides with all five joints; nothing when neither has them.
std::optional<MarkerMapping> WholeSides(MarkerMapping mapping)
{
    for (int side = 0; side < 2; ++side)
        if (!mapping.SideComplete(side))
            for (int j = 0; j < 5; ++j)
                mapping.markers[static_cast<std::size_t>(5 * side + j)].clear();
    if (!mapping.SideComplete(0) && !mapping.SideComplete(1))
        return std::nullopt;
    return mapping;
}

// Fills each slot from the first code that has a marker, then drops the legs left incomplete.
std::optional<MarkerMapping> MatchLandmarks(const Preset& preset, const std::vector<std::string>& names)
{
    MarkerMapping mapping;
    mapping.preset = preset.name;
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j < 5; ++j) {
            std::string& slot = mapping.markers[static_cast<std::size_t>(5 * side + j)];
            // Codes form the outer loop, so preference outranks file order: with "LTO" listed
            // before "LTOE", the left toes still take "LTOE", because TOE is tried first.
            for (const std::string_view code : preset.joints[static_cast<std::size_t>(j)]) {
                const std::string wanted = (side == 0 ? "L" : "R") + std::string(code);
                for (const std::string& n : names)
                    if (slot.empty() && NormalisedMarkerName(n) == wanted)
                        slot = n;
                if (!slot.empty())
                    break;
            }
        }
    return WholeSides(std::move(mapping));
}

std::string Trimmed(std::string_view text)
{
    // A carriage return counts as space here, so mapping files with CR LF line ends parse the
    // same.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

std::string MarkerList(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "no markers" : out;
}

bool MarkerMapping::SideComplete(int side) const
{
    for (int j = 0; j < 5; ++j)
        if (markers.at(static_cast<std::size_t>(5 * side + j)).empty())
            return false;
    return true;
}

bool MarkerMapping::Usable() const
{
    const auto empty = [this](int side) {
        for (int j = 0; j < 5; ++j)
            if (!markers[static_cast<std::size_t>(5 * side + j)].empty())
                return false;
        return true;
    };
    // A half-named leg fails even when the other is complete, and a mapping without names fails
    // too.
    return (SideComplete(0) || empty(0)) && (SideComplete(1) || empty(1)) && !(empty(0) && empty(1));
}

std::string NormalisedMarkerName(std::string_view name)
{
    // The last colon counts, so "A:B:LASI" becomes "LASI".
    if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    std::string out;
    for (const char c : name)
        if (c != '.' && c != ' ' && c != '_' && c != '-' && c != '\t')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::optional<MarkerMapping> MatchMarkerPreset(const std::vector<std::string>& names)
{
    MarkerMapping own;
    own.preset = kOwnNames;
    // Own names must match exactly, case included; "l_hip" is not taken here.
    for (std::size_t s = 0; s < 10; ++s)
        for (const std::string& n : names)
            if (own.markers[s].empty() && n == SlotMarkerName(static_cast<int>(s)))
                own.markers[s] = n;
    // One whole leg is enough to settle on this preset, so own names and landmark codes are not
    // mixed in one mapping.
    if (auto mapping = WholeSides(std::move(own)))
        return mapping;
    for (const Preset& preset : kLandmarkPresets)
        if (auto mapping = MatchLandmarks(preset, names))
            return mapping;
    return std::nullopt;
}

common::Outcome<MarkerMapping> ParseMarkerMapping(std::string_view text, std::string_view source)
{
    MarkerMapping mapping;
    std::array<bool, 10> seen{};
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so messages give the line's place in
        // the text.
        ++lineNumber;
        // The comment is cut before '=' is looked for, so a marker name cannot contain '#'.
        line = line.substr(0, line.find('#'));
        if (Trimmed(line).empty())
            continue;
        const std::string where = std::string(source) + ": line " + std::to_string(lineNumber);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return {std::nullopt, {common::StatusCode::FormatError, where + " is not JOINT=MARKER (as L_HIP=LASI)"}};
        const std::string key = Trimmed(line.substr(0, equals));
        std::size_t slot = 0;
        while (slot < 10 && key != SlotMarkerName(static_cast<int>(slot)))
            ++slot;
        if (slot == 10)
            return {std::nullopt, {common::StatusCode::FormatError, where + ": \"" + key
                                                                        + "\" is none of the joints L_HIP, L_KNEE, L_ANKLE, L_HEEL, L_TOES, R_HIP, R_KNEE, R_ANKLE, R_HEEL, R_TOES"}};
        // A flag is needed because an empty value is allowed: "L_HIP=" followed by "L_HIP=LASI" is
        // still a repeat, though the slot is empty.
        if (seen[slot])
            return {std::nullopt, {common::StatusCode::FormatError, where + ": " + key + " is given twice"}};
        seen[slot] = true;
        // Split at the first '=', so a marker name may itself contain one.
        mapping.markers[slot] = Trimmed(line.substr(equals + 1));
    }
    if (!mapping.Usable())
        return {std::nullopt, {common::StatusCode::FormatError, std::string(source) + ": a leg needs all five joints (hip, knee, ankle, heel, toes), "
                                                                   "and one leg at least is needed; the file maps " + (MappingText(mapping).empty() ? "none" : MappingText(mapping))}};
    return {std::move(mapping), {}};
}

common::Outcome<MarkerMapping> ReadMarkerMapping(const std::filesystem::path& path)
{
    return common::ParseFile(path, ParseMarkerMapping);
}

common::Outcome<MarkerMapping> ResolveMarkerMapping(const MarkerMapping& mapping, const std::vector<std::string>& names,
                                                    std::string_view source)
{
    // Checked here as well, since a mapping can be filled in without ParseMarkerMapping.
    if (!mapping.Usable())
        return {std::nullopt, {common::StatusCode::NoMarkers, std::string(source) + ": a leg needs all five joints (hip, knee, ankle, heel, toes); the mapping names "
                                                                 + (MappingText(mapping).empty() ? "none" : MappingText(mapping))}};
    MarkerMapping resolved = mapping;
    for (std::string& marker : resolved.markers) {
        // A slot left empty belongs to a leg that is left out whole, as Usable has passed.
        if (marker.empty())
            continue;
        const std::optional<std::string> found = Find(names, marker);
        if (!found)
            return {std::nullopt, {common::StatusCode::NoMarkers, std::string(source) + ": no marker \"" + marker + "\"; the file names " + MarkerList(names)}};
        marker = *found;
    }
    return {std::move(resolved), {}};
}

std::string MappingText(const MarkerMapping& mapping)
{
    // Stays empty when no slot is mapped; the messages above then say "none".
    std::string out;
    for (std::size_t s = 0; s < 10; ++s)
        if (!mapping.markers[s].empty())
            out += (out.empty() ? "" : ", ") + std::string(SlotMarkerName(static_cast<int>(s))) + "=" + mapping.markers[s];
    return out;
}

} // namespace labfiles
