#pragma once

#include "labfiles/calibration.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

namespace common {
class Prompt;
}

namespace markora {

/// The length of a drawn calibration line: the line's length in pixels shown, the distance typed
/// in metres (the locale's decimal separator or a point), the resulting scale shown as it is
/// typed. OK with a distance that is refused tells why and keeps the dialog open.
class CCalibrateDlg : public QDialog {
    Q_OBJECT
public:
    CCalibrateDlg(const labfiles::CalibrationLine& line, common::Prompt& prompt, QWidget* parent = nullptr);

    /// The calibration accepted with OK; none before or after Cancel.
    const std::optional<labfiles::Calibration>& Result() const { return m_result; }

    QLineEdit* DistanceEdit() const { return m_distance; }
    QLabel* LengthLabel() const { return m_length; }
    QLabel* ScaleLabel() const { return m_scale; }

    void accept() override;

private:
    /// The calibration the typed distance gives, with the reason when it gives none.
    common::Outcome<labfiles::Calibration> Typed() const;
    void ShowScale();

    labfiles::CalibrationLine m_line;
    common::Prompt& m_prompt;
    QLineEdit* m_distance = nullptr;
    QLabel* m_length = nullptr;
    QLabel* m_scale = nullptr;
    std::optional<labfiles::Calibration> m_result;
};

/// A distance as typed: blanks around it, the decimal separator `localeSeparator` or a point;
/// none for any other text.
std::optional<double> ReadDistance(const QString& text, const QString& localeSeparator);

} // namespace markora
