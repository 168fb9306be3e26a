#pragma once

#include "common/status.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace labfiles {

/// Which of a file's markers stands for each joint slot 0–9 (L_HIP … L_TOES, R_HIP … R_TOES);
/// an empty name leaves the slot without a marker.
struct MarkerMapping {
    std::array<std::string, 10> markers;
    std::string preset;  ///< the built-in preset that gave it; empty for one chosen by hand

    bool SideComplete(int side) const;  ///< side 0 left, 1 right: all five joints named
    bool Usable() const;                ///< one side complete, the other complete or empty
};

/// The preset of the suite's own names, L_HIP … R_TOES.
inline constexpr std::string_view kOwnNames = "joint names";

/// A marker name as the presets compare it: any prefix up to a colon ("Subject:") dropped,
/// dots, spaces, underscores and hyphens dropped, upper case ("r_asis" → "RASIS").
std::string NormalisedMarkerName(std::string_view name);

/// The first built-in preset that names at least one whole leg among `names`: the suite's own
/// L_HIP … R_TOES, then a side letter with the hip at the greater trochanter, then with the
/// hip at the anterior iliac spine; knee, ankle, heel and toes by their landmarks, each in its
/// order of preference. Markers no joint takes are left out. Nothing when none matches.
std::optional<MarkerMapping> MatchMarkerPreset(const std::vector<std::string>& names);

/// A mapping written as key=value lines ("L_HIP=LASI"; keys the ten slot names, '#' starts a
/// comment, an empty value leaves the slot out). `source` names it in messages.
common::Outcome<MarkerMapping> ParseMarkerMapping(std::string_view text, std::string_view source);
common::Outcome<MarkerMapping> ReadMarkerMapping(const std::filesystem::path& path);

/// `mapping` with each name replaced by the file's own spelling of it (exactly, else after
/// NormalisedMarkerName); refused, naming the marker and what the file holds, when one is
/// missing or a side is incomplete.
common::Outcome<MarkerMapping> ResolveMarkerMapping(const MarkerMapping& mapping, const std::vector<std::string>& names,
                                                    std::string_view source);

/// "A, B, C" as messages list a file's markers; "no markers" for none.
std::string MarkerList(const std::vector<std::string>& names);

/// "L_HIP=LASI, L_KNEE=LKNE, …" for the slots that have a marker.
std::string MappingText(const MarkerMapping& mapping);

} // namespace labfiles
