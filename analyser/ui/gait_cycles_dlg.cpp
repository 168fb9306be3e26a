/*
 * Runs the window that turns joint-track files into a gait report and lets the user correct it by
 * hand. Analyse builds m_report from the file lists and settings; Summarise then recomputes its
 * results, builds a painter for the pass in m_pass and hands it to the view. Moving an event,
 * leaving out a cycle or changing the reference edits the report or its inputs and sums up again,
 * without reading the tracks anew. The Fill methods mirror the report into the lists with signals
 * blocked, because the same signals carry the user's edits back. A failed analysis or summing up
 * normally ends in Refuse, which empties the window.
 */
#include "analyser/ui/gait_cycles_dlg.h"

#include "analyser/model/gait/joint_track_legs.h"
#include "analyser/ui/gait_report_painter.h"
#include "analyser/ui/gait_report_view.h"
#include "uikit/prompt_texts.h"
#include "uikit/window_prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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

// The object name lets a button be found by findChild. Push buttons in a QDialog are auto-default
// unless told otherwise, so without setAutoDefault(false) pressing Enter in a spin box could also
// click one of them.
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
    // The controls must exist first: Analyse reads the file lists and the settings from them and
    // shows its result or its refusal in the view.
    BuildControls(leftFile, rightFile);
    if (!leftFile.isEmpty() || !rightFile.isEmpty())
        Analyse();
}

// Defined here and not in the header, because the header only forward-declares CGaitReportPainter
// and the unique_ptr needs the complete type to delete it.
CGaitCyclesDlg::~CGaitCyclesDlg() = default;

void CGaitCyclesDlg::BuildControls(const QString& leftFile, const QString& rightFile)
{
    setWindowTitle(kCaption);
    // setWindowFlags replaces the whole set, so each wanted part of the frame is listed; the
    // maximize button has to be asked for, since a dialog does not bring one by itself.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    resize(1300, 900);

    auto* files = new QGroupBox(QStringLiteral("Joint tracks (one pass each)"), this);
    auto* fileGrid = new QGridLayout(files);
    m_leftFiles = new QListWidget(files);
    m_leftFiles->setObjectName(QStringLiteral("leftFiles"));
    m_rightFiles = new QListWidget(files);
    m_rightFiles->setObjectName(QStringLiteral("rightFiles"));
    for (QListWidget* list : {m_leftFiles, m_rightFiles})
        list->setMaximumHeight(80);
    if (!leftFile.isEmpty())
        m_leftFiles->addItem(leftFile);
    if (!rightFile.isEmpty())
        m_rightFiles->addItem(rightFile);
    auto* addLeft = Button(QStringLiteral("Add..."), "addLeft", files);
    auto* removeLeft = Button(QStringLiteral("Remove"), "removeLeft", files);
    auto* addRight = Button(QStringLiteral("Add..."), "addRight", files);
    auto* removeRight = Button(QStringLiteral("Remove"), "removeRight", files);
    fileGrid->addWidget(new QLabel(QStringLiteral("Left leg (slots 0-4):"), files), 0, 0);
    // The list spans two grid rows, so that Add and Remove stand one above the other beside it;
    // the right leg's list repeats this from column 3 on.
    fileGrid->addWidget(m_leftFiles, 0, 1, 2, 1);
    fileGrid->addWidget(addLeft, 0, 2);
    fileGrid->addWidget(removeLeft, 1, 2);
    fileGrid->addWidget(new QLabel(QStringLiteral("Right leg (slots 5-9):"), files), 0, 3);
    fileGrid->addWidget(m_rightFiles, 0, 4, 2, 1);
    fileGrid->addWidget(addRight, 0, 5);
    fileGrid->addWidget(removeRight, 1, 5);
    m_sameClock = new QCheckBox(QStringLiteral("Both files on one clock (exported from locked streams)"), files);
    m_sameClock->setObjectName(QStringLiteral("sameClock"));
    m_sameClock->setToolTip(QStringLiteral("With several passes, the n-th left and the n-th right file are one pass"));
    fileGrid->addWidget(m_sameClock, 2, 1, 1, 4);

    auto* settings = new QGroupBox(QStringLiteral("Analysis"), this);
    auto* settingsGrid = new QGridLayout(settings);
    m_cutoff = new QDoubleSpinBox(settings);
    m_cutoff->setObjectName(QStringLiteral("cutoff"));
    // The lower bound keeps the cut-off above zero, so Analyse cannot be handed a zero or negative
    // frequency from here.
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
    // The minimum, -1, lies below the first frame and means that no neutral frame is given: Qt
    // shows the special text in place of the minimum value, and Analyse passes on only values from
    // 0 up.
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

    auto* against = new QGroupBox(QStringLiteral("Reference and comparison"), this);
    auto* againstGrid = new QGridLayout(against);
    auto* reference = Button(QStringLiteral("Reference..."), "reference", against);
    reference->setToolTip(QStringLiteral("A folder made by analyser --make-reference: choose its curves.csv"));
    auto* noReference = Button(QStringLiteral("None"), "noReference", against);
    auto* compare = Button(QStringLiteral("Compare with..."), "compare", against);
    compare->setToolTip(QStringLiteral("An earlier analyser --cycles output folder: choose its parameters.csv"));
    auto* noCompare = Button(QStringLiteral("None"), "noCompare", against);
    m_referenceText = new QLabel(QStringLiteral("no reference"), against);
    m_referenceText->setObjectName(QStringLiteral("referenceText"));
    m_compareText = new QLabel(QStringLiteral("no comparison"), against);
    m_compareText->setObjectName(QStringLiteral("compareText"));
    againstGrid->addWidget(reference, 0, 0);
    againstGrid->addWidget(noReference, 0, 1);
    againstGrid->addWidget(m_referenceText, 1, 0, 1, 2);
    againstGrid->addWidget(compare, 2, 0);
    againstGrid->addWidget(noCompare, 2, 1);
    againstGrid->addWidget(m_compareText, 3, 0, 1, 2);

    m_view = new CGaitReportView(this);
    m_view->setObjectName(QStringLiteral("report"));

    auto* side = new QVBoxLayout;
    auto* cyclesBox = new QGroupBox(QStringLiteral("Cycles (unticked: left out)"), this);
    auto* cyclesLayout = new QVBoxLayout(cyclesBox);
    m_cycles = new QListWidget(cyclesBox);
    m_cycles->setObjectName(QStringLiteral("cycles"));
    cyclesLayout->addWidget(m_cycles);

    auto* eventsBox = new QGroupBox(QStringLiteral("Gait events"), this);
    auto* eventsLayout = new QVBoxLayout(eventsBox);
    m_passes = new QComboBox(eventsBox);
    m_passes->setObjectName(QStringLiteral("eventsPass"));
    m_passes->setToolTip(QStringLiteral("The pass whose events the report shows and the list edits"));
    m_events = new QListWidget(eventsBox);
    m_events->setObjectName(QStringLiteral("events"));
    m_eventFrame = new QSpinBox(eventsBox);
    m_eventFrame->setObjectName(QStringLiteral("eventFrame"));
    m_eventFrame->setPrefix(QStringLiteral("frame "));
    // Stays disabled until OnEventSelected finds a chosen event, and gets its range there, since
    // the last frame depends on that event's leg.
    m_eventFrame->setEnabled(false);
    m_eventFrame->setToolTip(QStringLiteral("Moves the chosen event to this frame; an event mark can also be dragged along its lane"));
    eventsLayout->addWidget(m_passes);
    eventsLayout->addWidget(m_events);
    eventsLayout->addWidget(new QLabel(QStringLiteral("Move the chosen event to:"), eventsBox));
    eventsLayout->addWidget(m_eventFrame);
    side->addWidget(cyclesBox, 1);
    side->addWidget(eventsBox, 1);

    auto* savePng = Button(QStringLiteral("Save PNG..."), "savePng", this);
    auto* saveSvg = Button(QStringLiteral("Save SVG..."), "saveSvg", this);
    auto* savePdf = Button(QStringLiteral("Save PDF..."), "savePdf", this);
    auto* saveCsv = Button(QStringLiteral("Save CSV..."), "saveCsv", this);
    saveCsv->setToolTip(QStringLiteral("NAME.csv gives NAME_kinematics.csv, NAME_events.csv, NAME_cycles.csv and NAME_parameters.csv"));
    auto* close = Button(QStringLiteral("Close"), "close", this);

    auto* top = new QHBoxLayout;
    top->addWidget(files, 3);
    top->addWidget(settings, 1);
    top->addWidget(against, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_view, 1);
    middle->addLayout(side);
    cyclesBox->setFixedWidth(260);
    eventsBox->setFixedWidth(260);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {savePng, saveSvg, savePdf, saveCsv})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // Adding or removing a file changes only the list; the report shown stays as it is until
    // Analyse is pressed.
    connect(addLeft, &QPushButton::clicked, this, [this] { AddFile(m_leftFiles); });
    connect(addRight, &QPushButton::clicked, this, [this] { AddFile(m_rightFiles); });
    // Deleting a QListWidgetItem also takes it out of its list. With no current item the pointer
    // is null and the delete does nothing.
    connect(removeLeft, &QPushButton::clicked, this, [this] { delete m_leftFiles->currentItem(); });
    connect(removeRight, &QPushButton::clicked, this, [this] { delete m_rightFiles->currentItem(); });
    connect(analyse, &QPushButton::clicked, this, &CGaitCyclesDlg::Analyse);
    connect(reference, &QPushButton::clicked, this, [this] {
        // A cancelled dialog gives an empty folder and must stop here, because SetReference takes
        // an empty folder as the order to drop the reference.
        if (const QString folder = ChooseFolder("Gait reference (curves.csv)|curves.csv||", "Reference"); !folder.isEmpty())
            SetReference(folder);
    });
    connect(compare, &QPushButton::clicked, this, [this] {
        if (const QString folder = ChooseFolder("Gait cycles output (parameters.csv)|parameters.csv||", "Compare with"); !folder.isEmpty())
            SetComparison(folder);
    });
    connect(noReference, &QPushButton::clicked, this, [this] { SetReference(QString()); });
    connect(noCompare, &QPushButton::clicked, this, [this] { SetComparison(QString()); });
    connect(savePng, &QPushButton::clicked, this, [this] { OnSave(ReportFormat::Png); });
    connect(saveSvg, &QPushButton::clicked, this, [this] { OnSave(ReportFormat::Svg); });
    connect(savePdf, &QPushButton::clicked, this, [this] { OnSave(ReportFormat::Pdf); });
    connect(saveCsv, &QPushButton::clicked, this, &CGaitCyclesDlg::OnSaveTables);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_events, &QListWidget::currentRowChanged, this, &CGaitCyclesDlg::OnEventSelected);
    // The row number doubles as the index into the report's cycles, which holds because FillCycles
    // adds one item per cycle in the same order. An unticked item means left out.
    connect(m_cycles, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        SetCycleLeftOut(m_cycles->row(item), item->checkState() != Qt::Checked);
    });
    // The combo box gives -1 when it has no current entry. For a real choice m_pass must be set
    // before Summarise, which builds the painter for that pass, and before FillEvents, which lists
    // that pass's events.
    connect(m_passes, &QComboBox::currentIndexChanged, this, [this](int pass) {
        if (!m_report || pass < 0)
            return;
        m_pass = static_cast<std::size_t>(pass);
        Summarise();
        FillEvents(-1);
    });
    // A dragged mark names its event by leg, kind and index, while MoveEvent wants a row of the
    // list, so the matching EventRef is looked up. Both sides speak of the same pass, since
    // painter and list are made from m_pass; a mark without a row is ignored.
    connect(m_view, &CGaitReportView::EventDropped, this, [this](CGaitReportPainter::EventMark mark, int frame) {
        const auto row = std::find_if(m_eventRefs.begin(), m_eventRefs.end(), [&](const EventRef& ref) {
            return ref.leg == mark.leg && ref.heelStrike == mark.heelStrike && ref.index == mark.index;
        });
        if (row != m_eventRefs.end())
            MoveEvent(static_cast<int>(row - m_eventRefs.begin()), frame);
    });
    // With no event chosen the current row is -1, which MoveEvent turns away.
    connect(m_eventFrame, &QSpinBox::valueChanged, this, [this](int frame) { MoveEvent(m_events->currentRow(), frame); });
    m_view->Show(nullptr, QStringLiteral("Add a joint-track file for the left or the right leg and press Analyse."));
}

void CGaitCyclesDlg::AddFile(QListWidget* list)
{
    const QString path = uikit::PathText(
        m_prompt.OpenFile({.filter = "Joint tracks (*.skd *.trc *.c3d *.csv)|*.skd;*.trc;*.c3d;*.csv||",
                           .defaultExtension = "skd",
                           .anyName = true}));
    if (!path.isEmpty())
        list->addItem(path);
}

// The chosen file serves only to point at its folder: picking D:/norm/curves.csv gives D:/norm.
// Whether the folder can be used is found out when it is read.
QString CGaitCyclesDlg::ChooseFolder(const char* filter, const char* caption)
{
    const QString path = uikit::PathText(m_prompt.OpenFile({.filter = filter, .defaultExtension = "csv", .caption = caption}));
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// The pointer leads into m_report, so it must not be kept across a new Analyse or a Refuse. The
// at() call throws if m_pass does not number a pass of the current session.
const cycles::GaitAnalysis* CGaitCyclesDlg::Analysis() const { return m_report ? &m_report->session.passes.at(m_pass) : nullptr; }

const cycles::GaitSummary* CGaitCyclesDlg::Summary() const { return m_report ? &m_report->summary : nullptr; }

void CGaitCyclesDlg::Refuse(const QString& text)
{
    // The report goes first because the Fill methods test it: finding none, they leave their lists
    // empty, and FillEvents also disables the frame box. m_reference and m_earlier are kept, so
    // the next successful Analyse uses them again.
    m_report.reset();
    m_painter.reset();
    FillEvents(-1);
    FillCycles();
    FillPasses();
    m_view->Show(nullptr, text);
    uikit::Tell(m_prompt, common::Prompt::Icon::Warning, kCaption, text);
}

bool CGaitCyclesDlg::Analyse()
{
    cycles::SessionFiles files;
    files.sameClock = m_sameClock->isChecked();
    // The rows are taken in list order, which counts when both files share a clock: the n-th left
    // and the n-th right file are then one pass. toStdString gives UTF-8, as fromStdString expects
    // when the names are shown again.
    for (const auto& [list, paths] : {std::pair{m_leftFiles, &files.left}, std::pair{m_rightFiles, &files.right}})
        for (int i = 0; i < list->count(); ++i)
            paths->push_back(list->item(i)->text().trimmed().toStdString());
    cycles::GaitOptions options;
    options.cutoffHz = m_cutoff->value();
    options.ankleOffset = m_ankleOffset->value();
    // The option stays unset for -1, so the ankle offset applies instead of a neutral stance.
    if (m_neutralFrame->value() >= 0)
        options.neutralFrame = m_neutralFrame->value();
    auto session = cycles::AnalyseSession(files, options);
    // A failed analysis also discards the one shown before, so the window does not show old
    // results beside new files or settings.
    if (!session.value) {
        Refuse(QString::fromStdString(session.status.message));
        return false;
    }
    // A reference or earlier session chosen before the analysis enters the report here, as a copy.
    // Moved events and left-out cycles live in the session, so analysing again replaces them.
    m_report = cycles::GaitReport{std::move(*session.value), m_reference, m_earlier, {}, {}};
    // Must be reset before Summarise: the new session may have fewer passes than the old one, and
    // the painter is built for the pass with this index.
    m_pass = 0;
    if (!Summarise())
        return false;
    FillPasses();
    FillCycles();
    FillEvents(-1);
    for (const std::string& note : m_report->session.notes)
        uikit::Tell(m_prompt, common::Prompt::Icon::Information, kCaption, QString::fromStdString(note));
    return true;
}

// On failure Refuse has already dropped the report, so a caller that gets false must not touch
// m_report or any reference into it.
bool CGaitCyclesDlg::Summarise()
{
    if (const common::Status status = cycles::SummariseReport(*m_report); !status.ok()) {
        Refuse(QString::fromStdString(status.message));
        return false;
    }
    // The view is given a plain pointer while m_painter owns the object, so each replacement has
    // to be followed by Show to hand over the new one.
    m_painter = std::make_unique<CGaitReportPainter>(*m_report, m_pass, true);
    m_view->Show(m_painter.get());
    return true;
}

void CGaitCyclesDlg::FillPasses()
{
    // Clearing and filling a combo box changes its current index; unblocked, that would run the
    // pass handler, which overwrites m_pass and sums up again midway.
    const QSignalBlocker block(m_passes);
    m_passes->clear();
    if (!m_report)
        return;
    for (std::size_t p = 0; p < m_report->session.passes.size(); ++p) {
        QStringList names;
        for (const cycles::LegAnalysis& leg : m_report->session.passes[p].legs)
            names << QStringLiteral("%1: %2").arg(cycles::SideCode(leg.side), QFileInfo(QString::fromStdString(leg.source)).fileName());
        // Passes are numbered from 1 for the reader, so index 0 appears as Pass 1.
        m_passes->addItem(QStringLiteral("Pass %1 (%2)").arg(p + 1).arg(names.join(QStringLiteral(", "))));
    }
    m_passes->setCurrentIndex(static_cast<int>(m_pass));
}

void CGaitCyclesDlg::FillCycles()
{
    // Setting flags and ticks below emits itemChanged for items already in the list; unblocked,
    // each would call SetCycleLeftOut as if the user had clicked.
    const QSignalBlocker block(m_cycles);
    m_cycles->clear();
    if (!m_report)
        return;
    for (const cycles::SessionCycle& c : m_report->cycles) {
        // Giving the list as parent already appends the item, so there is no addItem call. The
        // duration is rounded to two decimals: 1.084 s is shown as 1.08 s.
        auto* item = new QListWidgetItem(QStringLiteral("%1 #%2 %3 from %4, %5 s")
                                             .arg(QFileInfo(QString::fromStdString(c.file)).fileName())
                                             .arg(c.number)
                                             .arg(cycles::SideCode(c.side))
                                             .arg(c.stride.start)
                                             .arg(c.stride.seconds, 0, 'f', 2),
                                         m_cycles);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.excluded ? Qt::Unchecked : Qt::Checked);
    }
}

void CGaitCyclesDlg::SetCycleLeftOut(int row, bool leftOut)
{
    if (!m_report || row < 0 || static_cast<std::size_t>(row) >= m_report->cycles.size())
        return;
    const cycles::SessionCycle cycle = m_report->cycles[row];
    auto& excluded = m_report->session.excluded;
    const auto same = [&](const cycles::CycleKey& key) { return key.file == cycle.file && key.number == cycle.number; };
    // Any earlier key of this cycle is removed before one is added, so repeating the call does not
    // pile up duplicates. Taking a cycle back needs nothing more than this removal.
    excluded.erase(std::remove_if(excluded.begin(), excluded.end(), same), excluded.end());
    if (leftOut)
        excluded.push_back({cycle.file, cycle.number});
    // SummariseReport is called directly and not through Summarise, whose failure would throw the
    // whole analysis away because of one tick.
    if (const common::Status status = cycles::SummariseReport(*m_report); !status.ok()) {
        // Every cycle of a side left out: it is taken back, with the reason.
        excluded.pop_back();
        cycles::SummariseReport(*m_report);
        uikit::Tell(m_prompt, common::Prompt::Icon::Warning, kCaption, QString::fromStdString(status.message));
    }
    m_painter = std::make_unique<CGaitReportPainter>(*m_report, m_pass, true);
    m_view->Show(m_painter.get());
    // The ticks follow the model in place: the item that changed is still in Qt's hands.
    const QSignalBlocker block(m_cycles);
    for (int i = 0; i < m_cycles->count() && static_cast<std::size_t>(i) < m_report->cycles.size(); ++i)
        m_cycles->item(i)->setCheckState(m_report->cycles[i].excluded ? Qt::Unchecked : Qt::Checked);
}

template <class T, class Read>
bool CGaitCyclesDlg::ReadFolderInto(const QString& folder, Read read, const QString& what, std::optional<T>& kept,
                                    std::optional<T> cycles::GaitReport::*shown, QLabel* text, const QString& none)
{
    // The folder is read into a local value first, so a failure returns before m_reference or
    // m_earlier, the label or the report has changed.
    std::optional<T> value;
    if (!folder.isEmpty()) {
        auto outcome = read(folder.toStdString());
        if (!outcome.value) {
            uikit::Tell(m_prompt, common::Prompt::Icon::Warning, kCaption,
                        QStringLiteral("%1 cannot be read: %2").arg(what, QString::fromStdString(outcome.status.message)));
            return false;
        }
        value = std::move(outcome.value);
    }
    // For an empty folder the value is still empty, so this assignment drops what was kept.
    kept = std::move(value);
    text->setText(folder.isEmpty() ? none : folder);
    // Without a report the value only waits in `kept`, and Analyse copies it into the next one.
    if (m_report) {
        (*m_report).*shown = kept;
        Summarise();
    }
    return true;
}

bool CGaitCyclesDlg::SetReference(const QString& folder)
{
    return ReadFolderInto(folder, cycles::ReadReference, QStringLiteral("The reference"), m_reference, &cycles::GaitReport::reference,
                          m_referenceText, QStringLiteral("no reference"));
}

bool CGaitCyclesDlg::SetComparison(const QString& folder)
{
    return ReadFolderInto(folder, cycles::ReadEarlierSession, QStringLiteral("The earlier session"), m_earlier,
                          &cycles::GaitReport::earlier, m_compareText, QStringLiteral("no comparison"));
}

// Rows and m_eventRefs grow in step, so a row number indexes both. Each leg lists its heel
// strikes, then its toe-offs: if leg 0 has 3 and 2 of them, rows 0 to 2 are heel strikes, row 4 is
// its toe-off with index 1, and leg 1 starts at row 5. A selectRow of -1 selects nothing.
void CGaitCyclesDlg::FillEvents(int selectRow)
{
    const QSignalBlocker blockList(m_events);
    m_events->clear();
    m_eventRefs.clear();
    if (const cycles::GaitAnalysis* pass = Analysis()) {
        for (std::size_t l = 0; l < pass->legs.size(); ++l) {
            const cycles::LegAnalysis& leg = pass->legs[l];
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
    // The blocked list does not announce its new current row, so OnEventSelected is called by hand
    // to bring the frame box into line.
    m_events->setCurrentRow(selectRow);
    OnEventSelected();
}

void CGaitCyclesDlg::OnEventSelected()
{
    const int row = m_events->currentRow();
    const bool chosen = m_report && row >= 0 && static_cast<std::size_t>(row) < m_eventRefs.size();
    // Setting the range or the value can emit valueChanged, which would move the event just
    // chosen. For example, with 900 in the box and a leg of 600 frames, setRange pulls the value
    // to 599, and unblocked that would become the event's new frame.
    const QSignalBlocker block(m_eventFrame);
    m_eventFrame->setEnabled(chosen);
    if (!chosen)
        return;
    const EventRef ref = m_eventRefs[row];
    const cycles::LegAnalysis& leg = Analysis()->legs[ref.leg];
    // The range comes before the value, because setValue clamps to the range in force, which may
    // still be that of another, shorter leg.
    m_eventFrame->setRange(0, static_cast<int>(leg.angles.size()) - 1);
    m_eventFrame->setValue((ref.heelStrike ? leg.events.heelStrikes : leg.events.toeOffs)[ref.index]);
}

// Spin box and dragged marks both end here. The edit goes straight into the session of the pass
// shown, is summed up, and the lists are then rebuilt from the result.
void CGaitCyclesDlg::MoveEvent(int row, int frame)
{
    if (!m_report || row < 0 || static_cast<std::size_t>(row) >= m_eventRefs.size())
        return;
    const EventRef ref = m_eventRefs[row];
    cycles::LegAnalysis& leg = m_report->session.passes[m_pass].legs[ref.leg];
    std::vector<int>& frames = ref.heelStrike ? leg.events.heelStrikes : leg.events.toeOffs;
    // Frames beyond the track are pulled to its ends: in a leg of 200 frames, 250 becomes 199. The
    // clamped value is remembered in `moved`, because after sorting the old index may belong to
    // another event.
    frames[ref.index] = std::clamp(frame, 0, static_cast<int>(leg.angles.size()) - 1);
    const int moved = frames[ref.index];
    std::sort(frames.begin(), frames.end());
    // `frames` and `leg` refer into m_report, which a failed Summarise has reset, so nothing below
    // may run in that case.
    if (!Summarise())
        return;
    // The cycle rows show start frames and durations, which can change with the moved event.
    FillCycles();
    // The moved event keeps the selection wherever sorting put it.
    int newRow = 0;
    // Sorting keeps the number of events, so the old refs still cover all positions and are
    // searched for the new place. Moving the first of 100, 210, 320 to 250 gives 210, 250, 320,
    // and the ref with index 1 is found. If two events share the frame, the later row is chosen.
    for (std::size_t r = 0; r < m_eventRefs.size(); ++r)
        if (m_eventRefs[r].leg == ref.leg && m_eventRefs[r].heelStrike == ref.heelStrike && frames[m_eventRefs[r].index] == moved)
            newRow = static_cast<int>(r);
    FillEvents(newRow);
}

void CGaitCyclesDlg::OnSave(ReportFormat format)
{
    // Both tables are indexed by the numeric value of ReportFormat, so their order must follow the
    // enum's: PNG, SVG, PDF. A new format needs an entry in each.
    static const char* const filters[] = {"PNG images (*.png)|*.png||", "SVG drawings (*.svg)|*.svg||",
                                          "PDF documents (*.pdf)|*.pdf||"};
    static const char* const suffixes[] = {"png", "svg", "pdf"};
    const int i = static_cast<int>(format);
    // Asked before the dialog opens, so nobody picks a file name when there is nothing to write.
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
    // Without a painter the fixed text takes the place of the writer's failure message, so a
    // direct call with no analysis is reported in the same way as a failed write.
    return uikit::TellFailure(m_prompt, kCaption, m_painter ? WriteReport(*m_painter, format, path) : kNothingToSave);
}

bool CGaitCyclesDlg::ExportTables(const QString& path)
{
    const QFileInfo info(path);
    // completeBaseName cuts only the last suffix: D:/out/walk.v2.csv gives the stem
    // D:/out/walk.v2_, to which the table names are joined, as in walk.v2_events.csv. The chosen
    // name itself is therefore not the name of a table.
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral("_"));
    return uikit::TellFailure(m_prompt, kCaption, m_report ? WriteGaitTables(*m_report, stem) : kNothingToSave);
}

bool CGaitCyclesDlg::AnythingToSave()
{
    if (!m_report)
        uikit::Tell(m_prompt, common::Prompt::Icon::Warning, kCaption, kNothingToSave);
    return m_report.has_value();
}

} // namespace analyser
