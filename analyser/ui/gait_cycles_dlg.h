#pragma once

#include "analyser/model/gait/gait_analysis.h"
#include "analyser/ui/gait_report_export.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace uikit {
class WindowPrompt;
}

namespace analyser {

class CGaitReportPainter;
class CGaitReportView;

/// The "Gait cycles" window: a left and a right joint-track file are filtered and analysed
/// into hip, knee and ankle angles over the gait cycle (mean ± SD per side), the gait events
/// and the spatio-temporal parameters; an event can be moved by hand; the report is saved as
/// PNG, SVG, PDF or CSV tables.
class CGaitCyclesDlg : public QDialog {
    Q_OBJECT
public:
    /// The left leg is read from slots 0–4 of leftFile, the right one from slots 5–9 of
    /// rightFile; either may be empty. Analyses at once when a file is given.
    CGaitCyclesDlg(uikit::WindowPrompt& prompt, const QString& leftFile, const QString& rightFile, QWidget* parent = nullptr);
    ~CGaitCyclesDlg() override;

    /// Reads and analyses the files with the settings shown; false after a message.
    bool Analyse();
    /// Moves event `row` of the event list to `frame` and sums up again.
    void MoveEvent(int row, int frame);
    /// Writes the report or the tables (`path` is the stem's .csv for the tables); false after a message.
    bool Export(ReportFormat format, const QString& path);
    bool ExportTables(const QString& path);

    const std::optional<cycles::GaitAnalysis>& Analysis() const { return m_analysis; }
    const std::optional<cycles::GaitSummary>& Summary() const { return m_summary; }
    CGaitReportView* View() const { return m_view; }
    QListWidget* EventList() const { return m_events; }

private:
    void BuildControls(const QString& leftFile, const QString& rightFile);
    void Browse(QLineEdit* field);
    void OnSave(ReportFormat format);
    void OnSaveTables();
    /// Warns and gives false while there is no analysis.
    bool AnythingToSave();
    void OnEventSelected();
    bool Summarise();
    void FillEvents(int selectRow);
    void Refuse(const QString& text);

    // What a row of the event list stands for.
    struct EventRef {
        std::size_t leg;
        bool heelStrike;
        std::size_t index;
    };

    uikit::WindowPrompt& m_prompt;
    std::vector<EventRef> m_eventRefs;
    std::optional<cycles::GaitAnalysis> m_analysis;
    std::optional<cycles::GaitSummary> m_summary;
    std::unique_ptr<CGaitReportPainter> m_report;

    QLineEdit* m_leftFile = nullptr;
    QLineEdit* m_rightFile = nullptr;
    QDoubleSpinBox* m_cutoff = nullptr;
    QDoubleSpinBox* m_ankleOffset = nullptr;
    QSpinBox* m_neutralFrame = nullptr;
    QCheckBox* m_sameClock = nullptr;
    CGaitReportView* m_view = nullptr;
    QListWidget* m_events = nullptr;
    QSpinBox* m_eventFrame = nullptr;
};

} // namespace analyser
