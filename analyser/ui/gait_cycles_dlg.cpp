#include "analyser/ui/gait_cycles_dlg.h"

#include "analyser/model/gait/joint_track_legs.h"
#include "analyser/ui/gait_report_painter.h"
#include "analyser/ui/gait_report_view.h"
#include "uikit/prompt_texts.h"
#include "uikit/window_prompt.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace analyser {
namespace {

const QString kCaption = QStringLiteral("Gait cycles");
const QString kNothingToSave = QStringLiteral("There is no analysis to save.");

QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

CGaitCyclesDlg::CGaitCyclesDlg(uikit::WindowPrompt& prompt, const QString& leftFile, const QString& rightFile, QWidget* parent)
    : QDialog(parent), m_prompt(prompt)
{
    BuildControls(leftFile, rightFile);
    if (!leftFile.isEmpty() || !rightFile.isEmpty())
        Analyse();
}

CGaitCyclesDlg::~CGaitCyclesDlg() = default;

void CGaitCyclesDlg::BuildControls(const QString& leftFile, const QString& rightFile)
{
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    resize(1240, 820);

    auto* files = new QGroupBox(QStringLiteral("Joint tracks"), this);
    auto* fileGrid = new QGridLayout(files);
    m_leftFile = new QLineEdit(leftFile, files);
    m_leftFile->setObjectName(QStringLiteral("leftFile"));
    m_rightFile = new QLineEdit(rightFile, files);
    m_rightFile->setObjectName(QStringLiteral("rightFile"));
    auto* browseLeft = Button(QStringLiteral("Browse..."), "browseLeft", files);
    auto* browseRight = Button(QStringLiteral("Browse..."), "browseRight", files);
    fileGrid->addWidget(new QLabel(QStringLiteral("Left leg (slots 0-4):"), files), 0, 0);
    fileGrid->addWidget(m_leftFile, 0, 1);
    fileGrid->addWidget(browseLeft, 0, 2);
    fileGrid->addWidget(new QLabel(QStringLiteral("Right leg (slots 5-9):"), files), 1, 0);
    fileGrid->addWidget(m_rightFile, 1, 1);
    fileGrid->addWidget(browseRight, 1, 2);
    m_sameClock = new QCheckBox(QStringLiteral("Both files on one clock (exported from locked streams)"), files);
    m_sameClock->setObjectName(QStringLiteral("sameClock"));
    fileGrid->addWidget(m_sameClock, 2, 1);

    auto* settings = new QGroupBox(QStringLiteral("Analysis"), this);
    auto* settingsGrid = new QGridLayout(settings);
    m_cutoff = new QDoubleSpinBox(settings);
    m_cutoff->setObjectName(QStringLiteral("cutoff"));
    m_cutoff->setRange(0.5, 100);
    m_cutoff->setDecimals(1);
    m_cutoff->setValue(6);
    m_cutoff->setSuffix(QStringLiteral(" Hz"));
    m_ankleOffset = new QDoubleSpinBox(settings);
    m_ankleOffset->setObjectName(QStringLiteral("ankleOffset"));
    m_ankleOffset->setRange(-90, 90);
    m_ankleOffset->setDecimals(1);
    m_ankleOffset->setSuffix(QStringLiteral(" deg"));
    m_neutralFrame = new QSpinBox(settings);
    m_neutralFrame->setObjectName(QStringLiteral("neutralFrame"));
    m_neutralFrame->setRange(-1, 10000000);
    m_neutralFrame->setValue(-1);
    m_neutralFrame->setSpecialValueText(QStringLiteral("none"));
    m_neutralFrame->setToolTip(QStringLiteral("A frame of neutral stance: its ankle angle becomes zero (instead of the offset)"));
    auto* analyse = Button(QStringLiteral("Analyse"), "analyse", settings);
    settingsGrid->addWidget(new QLabel(QStringLiteral("Low-pass cut-off:"), settings), 0, 0);
    settingsGrid->addWidget(m_cutoff, 0, 1);
    settingsGrid->addWidget(new QLabel(QStringLiteral("Ankle offset:"), settings), 1, 0);
    settingsGrid->addWidget(m_ankleOffset, 1, 1);
    settingsGrid->addWidget(new QLabel(QStringLiteral("Neutral frame:"), settings), 2, 0);
    settingsGrid->addWidget(m_neutralFrame, 2, 1);
    settingsGrid->addWidget(analyse, 0, 2, 3, 1);

    m_view = new CGaitReportView(this);
    m_view->setObjectName(QStringLiteral("report"));

    auto* eventsBox = new QGroupBox(QStringLiteral("Gait events"), this);
    auto* eventsLayout = new QVBoxLayout(eventsBox);
    m_events = new QListWidget(eventsBox);
    m_events->setObjectName(QStringLiteral("events"));
    m_eventFrame = new QSpinBox(eventsBox);
    m_eventFrame->setObjectName(QStringLiteral("eventFrame"));
    m_eventFrame->setPrefix(QStringLiteral("frame "));
    m_eventFrame->setEnabled(false);
    m_eventFrame->setToolTip(QStringLiteral("Moves the chosen event to this frame; an event mark can also be dragged along its lane"));
    eventsLayout->addWidget(m_events);
    eventsLayout->addWidget(new QLabel(QStringLiteral("Move the chosen event to:"), eventsBox));
    eventsLayout->addWidget(m_eventFrame);

    auto* savePng = Button(QStringLiteral("Save PNG..."), "savePng", this);
    auto* saveSvg = Button(QStringLiteral("Save SVG..."), "saveSvg", this);
    auto* savePdf = Button(QStringLiteral("Save PDF..."), "savePdf", this);
    auto* saveCsv = Button(QStringLiteral("Save CSV..."), "saveCsv", this);
    saveCsv->setToolTip(QStringLiteral("NAME.csv gives NAME_kinematics.csv, NAME_events.csv, NAME_cycles.csv and NAME_parameters.csv"));
    auto* close = Button(QStringLiteral("Close"), "close", this);

    auto* top = new QHBoxLayout;
    top->addWidget(files, 3);
    top->addWidget(settings, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_view, 1);
    middle->addWidget(eventsBox);
    eventsBox->setFixedWidth(220);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {savePng, saveSvg, savePdf, saveCsv})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    connect(browseLeft, &QPushButton::clicked, this, [this] { Browse(m_leftFile); });
    connect(browseRight, &QPushButton::clicked, this, [this] { Browse(m_rightFile); });
    connect(analyse, &QPushButton::clicked, this, &CGaitCyclesDlg::Analyse);
    connect(savePng, &QPushButton::clicked, this, [this] { OnSave(ReportFormat::Png); });
    connect(saveSvg, &QPushButton::clicked, this, [this] { OnSave(ReportFormat::Svg); });
    connect(savePdf, &QPushButton::clicked, this, [this] { OnSave(ReportFormat::Pdf); });
    connect(saveCsv, &QPushButton::clicked, this, &CGaitCyclesDlg::OnSaveTables);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_events, &QListWidget::currentRowChanged, this, &CGaitCyclesDlg::OnEventSelected);
    connect(m_view, &CGaitReportView::EventDropped, this, [this](CGaitReportPainter::EventMark mark, int frame) {
        const auto row = std::find_if(m_eventRefs.begin(), m_eventRefs.end(), [&](const EventRef& ref) {
            return ref.leg == mark.leg && ref.heelStrike == mark.heelStrike && ref.index == mark.index;
        });
        if (row != m_eventRefs.end())
            MoveEvent(static_cast<int>(row - m_eventRefs.begin()), frame);
    });
    connect(m_eventFrame, &QSpinBox::valueChanged, this, [this](int frame) { MoveEvent(m_events->currentRow(), frame); });
    m_view->Show(nullptr, QStringLiteral("Choose a joint-track file for the left or the right leg and press Analyse."));
}

void CGaitCyclesDlg::Browse(QLineEdit* field)
{
    const QString path = uikit::PathText(
        m_prompt.OpenFile({.filter = "Joint tracks (*.skd *.trc *.c3d *.csv)|*.skd;*.trc;*.c3d;*.csv||",
                           .defaultExtension = "skd",
                           .anyName = true}));
    if (!path.isEmpty())
        field->setText(path);
}

void CGaitCyclesDlg::Refuse(const QString& text)
{
    m_analysis.reset();
    m_summary.reset();
    m_report.reset();
    FillEvents(-1);
    m_view->Show(nullptr, text);
    uikit::Tell(m_prompt, common::Prompt::Icon::Warning, kCaption, text);
}

bool CGaitCyclesDlg::Analyse()
{
    cycles::LegFiles files{m_leftFile->text().trimmed().toStdString(), m_rightFile->text().trimmed().toStdString(),
                         m_sameClock->isChecked()};
    const auto input = cycles::ReadLegFiles(files);
    if (!input.value) {
        Refuse(QString::fromStdString(input.status.message));
        return false;
    }
    cycles::GaitOptions options;
    options.cutoffHz = m_cutoff->value();
    options.ankleOffset = m_ankleOffset->value();
    if (m_neutralFrame->value() >= 0)
        options.neutralFrame = m_neutralFrame->value();
    auto analysis = cycles::Analyse(*input.value, options);
    if (!analysis.value) {
        Refuse(QString::fromStdString(analysis.status.message));
        return false;
    }
    m_analysis = std::move(analysis.value);
    if (!Summarise())
        return false;
    FillEvents(-1);
    return true;
}

bool CGaitCyclesDlg::Summarise()
{
    auto summary = cycles::Summarise(*m_analysis);
    if (!summary.value) {
        Refuse(QString::fromStdString(summary.status.message));
        return false;
    }
    m_summary = std::move(summary.value);
    m_report = std::make_unique<CGaitReportPainter>(*m_analysis, *m_summary);
    m_view->Show(m_report.get());
    return true;
}

void CGaitCyclesDlg::FillEvents(int selectRow)
{
    const QSignalBlocker blockList(m_events);
    m_events->clear();
    m_eventRefs.clear();
    if (m_analysis) {
        for (std::size_t l = 0; l < m_analysis->legs.size(); ++l) {
            const cycles::LegAnalysis& leg = m_analysis->legs[l];
            for (const bool heelStrike : {true, false}) {
                const std::vector<int>& frames = heelStrike ? leg.events.heelStrikes : leg.events.toeOffs;
                for (std::size_t i = 0; i < frames.size(); ++i) {
                    m_eventRefs.push_back({l, heelStrike, i});
                    m_events->addItem(QStringLiteral("%1 %2 %3")
                                          .arg(cycles::SideCode(leg.side), heelStrike ? QStringLiteral("heel strike")
                                                                                    : QStringLiteral("toe-off"))
                                          .arg(frames[i]));
                }
            }
        }
    }
    m_events->setCurrentRow(selectRow);
    OnEventSelected();
}

void CGaitCyclesDlg::OnEventSelected()
{
    const int row = m_events->currentRow();
    const bool chosen = m_analysis && row >= 0 && static_cast<std::size_t>(row) < m_eventRefs.size();
    const QSignalBlocker block(m_eventFrame);
    m_eventFrame->setEnabled(chosen);
    if (!chosen)
        return;
    const EventRef ref = m_eventRefs[row];
    const cycles::LegAnalysis& leg = m_analysis->legs[ref.leg];
    m_eventFrame->setRange(0, static_cast<int>(leg.angles.size()) - 1);
    m_eventFrame->setValue((ref.heelStrike ? leg.events.heelStrikes : leg.events.toeOffs)[ref.index]);
}

void CGaitCyclesDlg::MoveEvent(int row, int frame)
{
    if (!m_analysis || row < 0 || static_cast<std::size_t>(row) >= m_eventRefs.size())
        return;
    const EventRef ref = m_eventRefs[row];
    cycles::LegAnalysis& leg = m_analysis->legs[ref.leg];
    std::vector<int>& frames = ref.heelStrike ? leg.events.heelStrikes : leg.events.toeOffs;
    frames[ref.index] = std::clamp(frame, 0, static_cast<int>(leg.angles.size()) - 1);
    const int moved = frames[ref.index];
    std::sort(frames.begin(), frames.end());
    if (!Summarise())
        return;
    // The moved event keeps the selection wherever sorting put it.
    int newRow = 0;
    for (std::size_t r = 0; r < m_eventRefs.size(); ++r)
        if (m_eventRefs[r].leg == ref.leg && m_eventRefs[r].heelStrike == ref.heelStrike && frames[m_eventRefs[r].index] == moved)
            newRow = static_cast<int>(r);
    FillEvents(newRow);
}

void CGaitCyclesDlg::OnSave(ReportFormat format)
{
    static const char* const filters[] = {"PNG images (*.png)|*.png||", "SVG drawings (*.svg)|*.svg||",
                                          "PDF documents (*.pdf)|*.pdf||"};
    static const char* const suffixes[] = {"png", "svg", "pdf"};
    const int i = static_cast<int>(format);
    if (!AnythingToSave())
        return;
    const QString path = uikit::PathText(
        m_prompt.SaveFile({.filter = filters[i], .defaultExtension = suffixes[i], .caption = "Save gait cycles"}));
    if (!path.isEmpty())
        Export(format, path);
}

void CGaitCyclesDlg::OnSaveTables()
{
    if (!AnythingToSave())
        return;
    const QString path = uikit::PathText(m_prompt.SaveFile(
        {.filter = "CSV files (*.csv)|*.csv||", .defaultExtension = "csv", .caption = "Save gait-cycle tables"}));
    if (!path.isEmpty())
        ExportTables(path);
}

bool CGaitCyclesDlg::Export(ReportFormat format, const QString& path)
{
    return uikit::TellFailure(m_prompt, kCaption, m_report ? WriteReport(*m_report, format, path) : kNothingToSave);
}

bool CGaitCyclesDlg::ExportTables(const QString& path)
{
    const QFileInfo info(path);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral("_"));
    return uikit::TellFailure(m_prompt, kCaption, m_report ? WriteGaitTables(*m_analysis, *m_summary, stem) : kNothingToSave);
}

bool CGaitCyclesDlg::AnythingToSave()
{
    if (!m_report)
        uikit::Tell(m_prompt, common::Prompt::Icon::Warning, kCaption, kNothingToSave);
    return m_report != nullptr;
}

} // namespace analyser
