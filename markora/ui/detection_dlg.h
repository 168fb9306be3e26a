#pragma once

#include "markora/model/detection_settings.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QComboBox;

namespace markora {

class CStreamPair;

/// Tools > Joints > Detection…: how Segmentation finds markers. It edits a copy of the pair's
/// settings, which the caller takes on OK; every change is shown at once on the panels through
/// `changed`.
class CDetectionDlg : public QDialog {
    Q_OBJECT
public:
    CDetectionDlg(const CStreamPair& pair, QWidget* parent = nullptr);

    const DetectionSettings& Settings() const { return m_settings; }
    /// The blob rule stream n (1 or 2) would be segmented with: its automatic threshold or the
    /// one set by hand. Empty while robust detection is off or the stream has no video.
    std::optional<BlobRule> PreviewRule(int n);
    /// Sets the threshold by hand, as the spin box and a pick in the frame dialog do; a pick
    /// of the picked colour's rule also hands the marker's colour.
    void SetHandThreshold(int threshold, std::optional<MarkerColour> picked = std::nullopt);
    /// Adds an area to ignore to stream n (1 or 2), as one drawn in the frame dialog.
    void AddIgnoreArea(int n, const PixelRect& area);

    /// Called after every change of the settings.
    std::function<void()> changed;
    /// Called by "Pick from Frame...": lets the user click a marker and hands back its threshold.
    std::function<void()> pickFromFrame;
    /// Called by stream n's "Draw on Frame...": lets the user drag a rectangle on a frame and
    /// hands it back (AddIgnoreArea).
    std::function<void(int n)> drawIgnoreArea;

private:
    void Show(const DetectionSettings& settings);
    void Read();
    int AutomaticThreshold(int n);

    const CStreamPair& m_pair;
    DetectionSettings m_settings;
    std::array<std::optional<int>, 2> m_automatic;  ///< per stream, for m_automaticRoi
    std::optional<PixelRect> m_automaticRoi;
    MarkerColour m_automaticColour;
    MarkerColour m_picked = MarkerColour::Picked(60, 205, 70); ///< the picked rule's colour until one is picked
    bool m_showing = false;

    QCheckBox* m_robust;
    QComboBox* m_colour;
    QLabel* m_pickedColour;
    QGroupBox* m_details;
    QRadioButton* m_automaticButton;
    QRadioButton* m_handButton;
    QLabel* m_automaticValues;
    QSpinBox* m_threshold;
    QSpinBox* m_minArea;
    QSpinBox* m_maxArea;
    QDoubleSpinBox* m_minRoundness;
    QGroupBox* m_roi;
    std::array<QSpinBox*, 4> m_roiFields;
    std::array<QLabel*, 2> m_ignoreCounts;
};

} // namespace markora
