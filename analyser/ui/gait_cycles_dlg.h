#pragma once

#include "analyser/model/gait/gait_report.h"
#include "analyser/ui/gait_report_export.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSpinBox;

namespace uikit {
class WindowPrompt;
}

namespace analyser {

class CGaitReportPainter;
class CGaitReportView;

/// The "Gait cycles" window: lists of left and right joint-track files (one pass each) are
/// filtered and analysed into hip, knee and ankle angles over the gait cycle (mean ± SD per
/// side over the pooled cycles), the gait events and the spatio-temporal parameters; a cycle
/// can be left out, an event moved by hand; a reference folder adds its band and the gait
/// profile score, an earlier session its dashed means and values; the report is saved as PNG,
/// SVG, PDF or CSV tables.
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
    /// Leaves cycle `row` of the cycle list out of the means, or takes it back.
    void SetCycleLeftOut(int row, bool leftOut);
    /// Reads the reference folder, or the earlier session's output folder, and sums up again;
    /// an empty folder drops it. False after a message (what was shown stays).
    bool SetReference(const QString& folder);
    bool SetComparison(const QString& folder);
    /// Writes the report or the tables (`path` is the stem's .csv for the tables); false after a message.
    bool Export(ReportFormat format, const QString& path);
    bool ExportTables(const QString& path);

    /// The pass whose events are shown and edited, the pooled summary, the whole report; null
    /// while there is no analysis.
    const cycles::GaitAnalysis* Analysis() const;
    const cycles::GaitSummary* Summary() const;
    const cycles::GaitReport* Report() const { return m_report ? &*m_report : nullptr; }
    CGaitReportView* View() const { return m_view; }
    QListWidget* EventList() const { return m_events; }
    QListWidget* CycleList() const { return m_cycles; }

private:
    void BuildControls(const QString& leftFile, const QString& rightFile);
    void AddFile(QListWidget* list);
    void OnSave(ReportFormat format);
    void OnSaveTables();
    /// Warns and gives false while there is no analysis.
    bool AnythingToSave();
    void OnEventSelected();
    bool Summarise();
    void FillEvents(int selectRow);
    void FillCycles();
    void FillPasses();
    void Refuse(const QString& text);
    /// Reads a folder with `read` into `kept` and the report's `shown` (an empty folder drops
    /// it) and sums up again; false after a message naming `what`.
    template <class T, class Read>
    bool ReadFolderInto(const QString& folder, Read read, const QString& what, std::optional<T>& kept,
                        std::optional<T> cycles::GaitReport::*shown, QLabel* text, const QString& none);
    /// A folder of the file chosen in an open dialog for `filter`, or empty when cancelled.
    QString ChooseFolder(const char* filter, const char* caption);

    // What a row of the event list stands for.
    struct EventRef {
        std::size_t leg;
        bool heelStrike;
        std::size_t index;
    };

    uikit::WindowPrompt& m_prompt;
    std::vector<EventRef> m_eventRefs;
    std::optional<cycles::GaitReport> m_report;
    std::optional<cycles::GaitReference> m_reference;
    std::optional<cycles::EarlierSession> m_earlier;
    std::size_t m_pass = 0;
    std::unique_ptr<CGaitReportPainter> m_painter;

    QListWidget* m_leftFiles = nullptr;
    QListWidget* m_rightFiles = nullptr;
    QListWidget* m_cycles = nullptr;
    QComboBox* m_passes = nullptr;
    QLabel* m_referenceText = nullptr;
    QLabel* m_compareText = nullptr;
    QDoubleSpinBox* m_cutoff = nullptr;
    QDoubleSpinBox* m_ankleOffset = nullptr;
    QSpinBox* m_neutralFrame = nullptr;
    QCheckBox* m_sameClock = nullptr;
    CGaitReportView* m_view = nullptr;
    QListWidget* m_events = nullptr;
    QSpinBox* m_eventFrame = nullptr;
};

} // namespace analyser
