#pragma once

#include "uikit/window_prompt.h"

#include "labfiles/marker_mapping.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace uikit {

/// Asks which of a lab file's markers is each joint, when no preset knows their names: one
/// list of the file's markers per joint L_HIP … R_TOES (each list's control id is 1 + its
/// slot), "(none)" for a joint the file lacks; OK and Cancel.
class CMarkerMappingDlg : public QDialog {
public:
    CMarkerMappingDlg(const QString& file, const std::vector<std::string>& markers, QWidget* parent);

    /// The joints as chosen.
    labfiles::MarkerMapping Mapping() const;

private:
    std::vector<std::string> m_markers;
    std::array<QComboBox*, 10> m_lists{};
};

/// Runs the dialog through `prompt`; the mapping on OK, nothing on Cancel.
std::optional<labfiles::MarkerMapping> AskMarkerMapping(WindowPrompt& prompt, QWidget* parent, const QString& file,
                                                        const std::vector<std::string>& markers);

} // namespace uikit
