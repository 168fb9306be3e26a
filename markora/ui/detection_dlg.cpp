/*
 * Edits one working copy of the detection settings, m_settings, and keeps the widgets in step with
 * it. A change in a field runs Read, which gathers new settings from the widgets and passes them
 * to Show; SetHandThreshold, AddIgnoreArea and the Clear buttons alter a copy of m_settings and
 * pass that to Show. Show writes the widgets, stores the settings and displays the automatic
 * thresholds, and after an edit `changed` is called. m_showing keeps the signals that Show itself
 * sets off from starting another Read.
 */
#include "markora/ui/detection_dlg.h"

#include "markora/model/automatic_threshold.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace markora {
namespace {

QSpinBox* SpinBox(int minimum, int maximum, const char* name)
{
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

CDetectionDlg::CDetectionDlg(const CStreamPair& pair, QWidget* parent) : QDialog(parent), m_pair(pair)
{
    setWindowTitle(QStringLiteral("Detection"));
    m_robust = new QCheckBox(QStringLiteral("Robust detection: red above green and blue by a threshold"));
    m_robust->setObjectName(QStringLiteral("robust"));

    m_details = new QGroupBox(QStringLiteral("Marker pixels and blobs"));
    m_automaticButton = new QRadioButton(QStringLiteral("Threshold found per recording"));
    m_automaticButton->setObjectName(QStringLiteral("automatic"));
    m_automaticValues = new QLabel;
    m_automaticValues->setObjectName(QStringLiteral("automaticValues"));
    m_handButton = new QRadioButton(QStringLiteral("Threshold by hand:"));
    m_handButton->setObjectName(QStringLiteral("byHand"));
    m_threshold = SpinBox(1, 255, "threshold");
    auto* pick = new QPushButton(QStringLiteral("Pick from Frame..."));
    pick->setObjectName(QStringLiteral("pick"));
    m_colour = new QComboBox;
    m_colour->setObjectName(QStringLiteral("markerColour"));
    // The entries stand in the order of MarkerColour::Kind: Show and Read cast between the index
    // and the kind, so both lists must change together.
    m_colour->addItems({QStringLiteral("Red"), QStringLiteral("Picked colour"), QStringLiteral("Bright (retro-reflective)")});
    m_pickedColour = new QLabel;
    m_pickedColour->setObjectName(QStringLiteral("pickedColour"));
    m_minArea = SpinBox(1, 1'000'000, "minArea");
    m_maxArea = SpinBox(1, 1'000'000, "maxArea");
    m_minRoundness = new QDoubleSpinBox;
    m_minRoundness->setObjectName(QStringLiteral("minRoundness"));
    m_minRoundness->setRange(0, 1);
    m_minRoundness->setSingleStep(0.05);
    m_minRoundness->setDecimals(2);

    auto* automaticRow = new QHBoxLayout;
    automaticRow->addWidget(m_automaticButton);
    automaticRow->addWidget(m_automaticValues, 1);
    auto* handRow = new QHBoxLayout;
    handRow->addWidget(m_handButton);
    handRow->addWidget(m_threshold);
    handRow->addStretch(1);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colour);
    colourRow->addWidget(m_pickedColour, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Marker colour:"), colourRow);
    form->addRow(QStringLiteral("Smallest blob (pixels):"), m_minArea);
    form->addRow(QStringLiteral("Largest blob (pixels):"), m_maxArea);
    form->addRow(QStringLiteral("Least roundness (0 ... 1):"), m_minRoundness);

    m_roi = new QGroupBox(QStringLiteral("Only inside a region (pixels)"));
    m_roi->setObjectName(QStringLiteral("roi"));
    m_roi->setCheckable(true);
    auto* roiRow = new QHBoxLayout(m_roi);
    const char* roiNames[] = {"roiX", "roiY", "roiWidth", "roiHeight"};
    const char* roiLabels[] = {"x:", "y:", "width:", "height:"};
    // x and y may be 0, but width and height start at 1, so that a region read from the fields is
    // never empty.
    for (std::size_t i = 0; i < 4; ++i) {
        m_roiFields[i] = SpinBox(i < 2 ? 0 : 1, 100'000, roiNames[i]);
        roiRow->addWidget(new QLabel(QString::fromLatin1(roiLabels[i])));
        roiRow->addWidget(m_roiFields[i]);
    }

    // Per stream: how many areas it ignores, one more drawn on its frame, or none again.
    auto* ignore = new QGroupBox(QStringLiteral("Areas to ignore (a lamp, a sign): no marker has its centre there"));
    auto* ignoreRows = new QFormLayout(ignore);
    for (int n = 1; n <= 2; ++n) {
        QLabel*& count = m_ignoreCounts[static_cast<std::size_t>(n - 1)];
        count = new QLabel;
        count->setObjectName(QStringLiteral("ignoreCount%1").arg(n));
        auto* draw = new QPushButton(QStringLiteral("Draw on Frame..."));
        draw->setObjectName(QStringLiteral("drawIgnore%1").arg(n));
        auto* clear = new QPushButton(QStringLiteral("Clear"));
        clear->setObjectName(QStringLiteral("clearIgnore%1").arg(n));
        draw->setEnabled(pair.Stream(n).HasVideo());
        auto* row = new QHBoxLayout;
        row->addWidget(count, 1);
        row->addWidget(draw);
        row->addWidget(clear);
        ignoreRows->addRow(QStringLiteral("Stream %1:").arg(n), row);
        // n is captured by value because the loop variable is gone by the time of a click.
        connect(draw, &QPushButton::clicked, this, [this, n] {
            if (drawIgnoreArea)
                drawIgnoreArea(n);
        });
        // No field holds the areas, so Clear empties them in a copy of the settings instead of
        // going through Read.
        connect(clear, &QPushButton::clicked, this, [this, n] {
            DetectionSettings s = m_settings;
            s.ignore[static_cast<std::size_t>(n - 1)].clear();
            Show(s);
            if (changed)
                changed();
        });
    }

    auto* details = new QVBoxLayout(m_details);
    details->addLayout(automaticRow);
    details->addLayout(handRow);
    details->addLayout(form);
    details->addWidget(m_roi);
    details->addWidget(ignore);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    // Picking a marker's threshold also turns robust detection on, so it is there while off.
    auto* top = new QHBoxLayout;
    top->addWidget(m_robust, 1);
    top->addWidget(pick);
    layout->addLayout(top);
    layout->addWidget(m_details);
    layout->addWidget(buttons);

    // Starting values for the fields the settings leave open: a middling threshold and the
    // whole picture.
    m_threshold->setValue(100);
    const int n = pair.Stream(1).HasVideo() ? 1 : 2;
    const CFrameImage& picture = pair.Stream(n).panel(0).image;
    m_roiFields[2]->setValue(std::max(1, picture.Width()));
    m_roiFields[3]->setValue(std::max(1, picture.Height()));
    // The fields are filled before the connections below are made, so opening the dialog counts as
    // no change. This comes after the starting values, which it overwrites only where the settings
    // have a threshold or a region.
    Show(pair.Detection());
    for (QSpinBox* box : {m_threshold, m_minArea, m_maxArea})
        connect(box, &QSpinBox::valueChanged, this, [this] { Read(); });
    for (QSpinBox* box : m_roiFields)
        connect(box, &QSpinBox::valueChanged, this, [this] { Read(); });
    connect(m_minRoundness, &QDoubleSpinBox::valueChanged, this, [this] { Read(); });
    // A click on one radio button also unchecks the other, so both send toggled and Read runs for
    // each.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_robust), static_cast<QAbstractButton*>(m_automaticButton),
                                    static_cast<QAbstractButton*>(m_handButton)})
        connect(button, &QAbstractButton::toggled, this, [this] { Read(); });
    connect(m_roi, &QGroupBox::toggled, this, [this] { Read(); });
    connect(m_colour, &QComboBox::currentIndexChanged, this, [this] { Read(); });
    connect(pick, &QPushButton::clicked, this, [this] {
        if (pickFromFrame)
            pickFromFrame();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Puts s into the widgets and makes it the current settings. It does not call `changed`; that is
// left to the caller, so the constructor can use it too.
void CDetectionDlg::Show(const DetectionSettings& s)
{
    m_showing = true;
    m_robust->setChecked(s.robust);
    m_details->setEnabled(s.robust);
    (s.threshold ? m_handButton : m_automaticButton)->setChecked(true);
    // Without a threshold by hand the box keeps its number, greyed out, so going to the automatic
    // one and back loses nothing.
    m_threshold->setValue(s.threshold.value_or(m_threshold->value()));
    m_threshold->setEnabled(s.threshold.has_value());
    m_minArea->setValue(s.minArea);
    m_maxArea->setValue(s.maxArea);
    m_minRoundness->setValue(s.minRoundness);
    // Remembered apart from the settings: choosing Red and then Picked colour again brings the
    // last picked colour back.
    if (s.colour.kind == MarkerColour::Kind::Picked)
        m_picked = s.colour;
    m_colour->setCurrentIndex(static_cast<int>(s.colour.kind));
    m_pickedColour->setVisible(s.colour.kind == MarkerColour::Kind::Picked);
    m_pickedColour->setText(QStringLiteral("R %1, G %2, B %3 (Pick from Frame... takes a marker's)")
                                .arg(m_picked.red).arg(m_picked.green).arg(m_picked.blue));
    m_pickedColour->setStyleSheet(QStringLiteral("border-left: 16px solid rgb(%1,%2,%3); padding-left: 4px")
                                      .arg(m_picked.red).arg(m_picked.green).arg(m_picked.blue));
    m_roi->setChecked(s.roi.has_value());
    // Without a region the fields keep their numbers, and ticking the box again restores them.
    if (s.roi) {
        m_roiFields[0]->setValue(s.roi->x);
        m_roiFields[1]->setValue(s.roi->y);
        m_roiFields[2]->setValue(s.roi->width);
        m_roiFields[3]->setValue(s.roi->height);
    }
    for (std::size_t n = 0; n < 2; ++n) {
        const std::size_t areas = s.ignore[n].size();
        m_ignoreCounts[n]->setText(areas == 0 ? QStringLiteral("none") : QStringLiteral("%1 area%2").arg(areas).arg(areas == 1 ? "" : "s"));
    }
    // Must come before the loop below, since AutomaticThreshold looks for the region and colour in
    // m_settings, not in s.
    m_settings = s;
    m_showing = false;
    QStringList found;
    // Thresholds are looked up here only while they are in use; the label then reads, for example,
    // "stream 1: 84, stream 2: 91".
    if (s.robust && !s.threshold)
        for (int n = 1; n <= 2; ++n)
            if (m_pair.Stream(n).HasVideo())
                found << QStringLiteral("stream %1: %2").arg(n).arg(AutomaticThreshold(n));
    m_automaticValues->setText(found.join(QStringLiteral(", ")));
}

// Starts from default settings, not from m_settings, so a setting without a widget is lost unless
// it is carried over by hand, as `ignore` is below.
void CDetectionDlg::Read()
{
    // Show sets the widgets one after another; reading them halfway would mix old and new values
    // and write the mixture back.
    if (m_showing)
        return;
    DetectionSettings s;
    s.robust = m_robust->isChecked();
    if (m_handButton->isChecked())
        s.threshold = m_threshold->value();
    s.minArea = m_minArea->value();
    // The largest area is raised to the smallest when it lies below it: 500 and 200 give 500 and
    // 500, and Show writes that back to the box.
    s.maxArea = std::max(m_maxArea->value(), s.minArea);
    s.minRoundness = m_minRoundness->value();
    const auto kind = static_cast<MarkerColour::Kind>(m_colour->currentIndex());
    s.colour = kind == MarkerColour::Kind::Picked ? m_picked : MarkerColour{kind};
    if (m_roi->isChecked())
        s.roi = PixelRect{m_roiFields[0]->value(), m_roiFields[1]->value(), m_roiFields[2]->value(), m_roiFields[3]->value()};
    s.ignore = m_settings.ignore;
    Show(s);
    if (changed)
        changed();
}

// Works on the settings, not the widgets, so robust detection and the threshold go in as one
// change with a single call of `changed`. Without `picked` the marker colour stays as it was.
void CDetectionDlg::SetHandThreshold(int threshold, std::optional<MarkerColour> picked)
{
    DetectionSettings s = m_settings;
    s.robust = true;
    s.threshold = threshold;
    if (picked)
        s.colour = *picked;
    Show(s);
    if (changed)
        changed();
}

void CDetectionDlg::AddIgnoreArea(int n, const PixelRect& area)
{
    DetectionSettings s = m_settings;
    s.ignore.at(static_cast<std::size_t>(n - 1)).push_back(area);
    Show(s);
    if (changed)
        changed();
}

// Keeps the last threshold found for each stream, since Show and PreviewRule ask for it again and
// again. The values hold for one region and one colour; when either differs from m_settings both
// streams' values are dropped, while a new blob size or roundness leaves them standing.
int CDetectionDlg::AutomaticThreshold(int n)
{
    if (m_automaticRoi != m_settings.roi || !(m_automaticColour == m_settings.colour)) {
        m_automatic = {};
        m_automaticRoi = m_settings.roi;
        m_automaticColour = m_settings.colour;
    }
    std::optional<int>& t = m_automatic[static_cast<std::size_t>(n - 1)];
    // The namespace is written out because the plain name would find this member function instead.
    if (!t)
        t = markora::AutomaticThreshold(m_pair.Stream(n), m_settings.roi, m_settings.colour);
    return *t;
}

std::optional<BlobRule> CDetectionDlg::PreviewRule(int n)
{
    if (!m_settings.robust || !m_pair.Stream(n).HasVideo())
        return std::nullopt;
    return m_settings.Rule(m_settings.threshold.value_or(AutomaticThreshold(n)), n);
}

} // namespace markora
