/*
 * Builds the main window and carries out its button, list and menu commands. Each command changes
 * or queries the document, then refreshes what depends on it: the enabling of the controls, the
 * gait list and the graphs. The list row number doubles as the document's gait index, so the two
 * must keep the same order. Dialogs, file choosers and messages go through the prompt passed to
 * the constructor. SetStartFileCount must come before OnInitDialog, which loads the start-up
 * files.
 */
#include "analyser/ui/analyser_dlg.h"

#include "analyser/ui/analyser_about.h"
#include "analyser/ui/analyser_control_ids.h"
#include "analyser/ui/analyser_icons.h"
#include "analyser/ui/dialog_font.h"
#include "analyser/ui/document_export.h"
#include "analyser/ui/gait_cycles_dlg.h"
#include "analyser/ui/gait_list_entry.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"
#include "uikit/marker_mapping_dlg.h"
#include "uikit/prompt_texts.h"
#include "uikit/window_prompt.h"
#include "analyser/ui/graph_area.h"
#include "analyser/ui/okraje_dlg.h"
#include "analyser/ui/tabulka_dlg.h"
#include "analyser/ui/viditelnost_dlg.h"
#include "analyser/ui/visibility_setting.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace analyser {

using uikit::SetControlId;

namespace {

const QString kCaption = QStringLiteral("Analyser");

QPushButton* AddButton(QWidget* parent, int id, const QString& text, QRect rect)
{
    auto* button = new QPushButton(text, parent);
    SetControlId(button, id);
    button->setGeometry(rect);
    return button;
}

QPushButton* AddIconButton(QWidget* parent, int id, const QString& text, const QIcon& icon, QRect rect)
{
    // The button shows only its icon; its text stays reachable as the accessible name.
    auto* button = AddButton(parent, id, QString(), rect);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAccessibleName(text);
    return button;
}

void AddGroup(QWidget* parent, const QString& title, QRect rect)
{
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(rect);
    // Puts the frame beneath its siblings, so it cannot cover the controls laid out inside it or
    // take their clicks.
    group->lower();
}

} // namespace

// Start-up files are left to OnInitDialog, because their count is set after construction. The
// stored visibility is already in the document by the time a gait is added.
CAnalyserDlg::CAnalyserDlg(uikit::WindowPrompt& prompt, QString programFolder, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_programFolder(std::move(programFolder)), m_hIcon(ApplicationIcon())
{
    BuildControls();
    LoadVisibility();
}

CAnalyserDlg::~CAnalyserDlg() = default;

void CAnalyserDlg::BuildControls()
{
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(uikit::DialogSize(600, 314));
    setFont(DialogFont());
    // Without tracking, Qt sends move events only while a button is held, and the read-out has to
    // follow a free pointer.
    setMouseTracking(true);

    m_graphArea = new CGraphArea(m_document, this);
    SetControlId(m_graphArea, kAnalyserControlIds.graphArea);
    m_graphArea->setGeometry(uikit::DialogRect(6, 7, 500, 300));

    AddGroup(this, QStringLiteral("Displayed gaits"), uikit::DialogRect(510, 7, 83, 161));
    m_gaitList = new QListWidget(this);
    SetControlId(m_gaitList, kAnalyserControlIds.gaitList);
    m_gaitList->setGeometry(uikit::DialogRect(513, 19, 77, 45));
    m_gaitList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting would break the match between row number and gait index on which OnSelectionChanged
    // relies.
    m_gaitList->setSortingEnabled(false);

    m_addGait = AddButton(this, kAnalyserControlIds.addGait, QStringLiteral("Add gait"), uikit::DialogRect(519, 70, 65, 14));
    m_removeGait = AddButton(this, kAnalyserControlIds.removeGait, QStringLiteral("Remove gait"), uikit::DialogRect(519, 95, 65, 14));
    m_adjustGait = AddButton(this, kAnalyserControlIds.adjustGait, QStringLiteral("Adjust gait"), uikit::DialogRect(519, 120, 65, 14));
    auto* visibility =
        AddButton(this, kAnalyserControlIds.visibility, QStringLiteral("Visibility options"), uikit::DialogRect(519, 145, 65, 14));

    AddGroup(this, QStringLiteral("Graph toolbar"), uikit::DialogRect(510, 170, 83, 85));
    auto* zoomIn =
        AddIconButton(this, kAnalyserControlIds.zoomIn, QStringLiteral("+"), ZoomInIcon(), uikit::DialogRect(516, 184, 20, 20));
    auto* zoomOut =
        AddIconButton(this, kAnalyserControlIds.zoomOut, QStringLiteral("-"), ZoomOutIcon(), uikit::DialogRect(541, 184, 20, 20));
    auto* arrow =
        AddIconButton(this, kAnalyserControlIds.arrow, QStringLiteral("sipka"), ArrowIcon(), uikit::DialogRect(566, 184, 20, 20));
    m_displayCoordinates = new QCheckBox(QStringLiteral("Display coordinates"), this);
    SetControlId(m_displayCoordinates, kAnalyserControlIds.displayCoordinates);
    m_displayCoordinates->setGeometry(uikit::DialogRect(512, 215, 78, 10));
    auto* reset = AddButton(this, kAnalyserControlIds.reset, QStringLiteral("Reset"), uikit::DialogRect(525, 234, 50, 14));

    // The exports and the About box share one small menu button in the free corner of the toolbar.
    auto* more = new QToolButton(this);
    more->setObjectName(QStringLiteral("moreButton"));
    more->setText(QStringLiteral("…"));
    more->setToolTip(QStringLiteral("Export and About"));
    more->setGeometry(uikit::DialogRect(578, 234, 12, 14));
    more->setPopupMode(QToolButton::InstantPopup);
    // Hides the menu arrow Qt would draw, leaving the dots alone in a button 12 units wide.
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto* moreMenu = new QMenu(more);
    QAction* savePlot = moreMenu->addAction(QStringLiteral("Save graphs as PNG..."));
    savePlot->setObjectName(QStringLiteral("savePlotAction"));
    QAction* exportTable = moreMenu->addAction(QStringLiteral("Export table as CSV..."));
    exportTable->setObjectName(QStringLiteral("exportTableAction"));
    QAction* gaitCycles = moreMenu->addAction(QStringLiteral("Gait cycles..."));
    gaitCycles->setObjectName(QStringLiteral("gaitCyclesAction"));
    moreMenu->addSeparator();
    QAction* about = moreMenu->addAction(QStringLiteral("&About Ambulisk..."));
    about->setObjectName(QStringLiteral("aboutAction"));
    more->setMenu(moreMenu);

    m_showValues =
        AddButton(this, kAnalyserControlIds.showValues, QStringLiteral("Show values"), uikit::DialogRect(517, 263, 65, 14));
    auto* quit = AddButton(this, kAnalyserControlIds.quit, QStringLiteral("Quit"), uikit::DialogRect(517, 286, 65, 14));
    // Enter in the window triggers Quit, unless the focus is on another push button or a control
    // that uses the key itself.
    quit->setDefault(true);

    m_coordLabel = new QLabel(this);
    SetControlId(m_coordLabel, kAnalyserControlIds.coordinates);
    m_coordLabel->setGeometry(uikit::DialogRect(505, 299, 8, 8));
    m_coordLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_coordLabel->setAutoFillBackground(true);
    // The label is shown near the pointer; letting mouse events through keeps it from catching the
    // clicks and moves meant for what lies beneath.
    m_coordLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_coordLabel->setMouseTracking(true);
    // Empty, it would cover the graph frame's corner with its filled background.
    m_coordLabel->hide();
    // Watches for the pointer entering a control, upon which eventFilter ends the read-out. This
    // has to run after the controls are created, since later ones would not be found. The graph
    // area is left out because the read-out belongs there.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != m_graphArea && control != m_coordLabel)
            control->installEventFilter(this);

    connect(m_addGait, &QPushButton::clicked, this, &CAnalyserDlg::OnAddGait);
    connect(m_removeGait, &QPushButton::clicked, this, &CAnalyserDlg::OnRemoveGait);
    connect(m_adjustGait, &QPushButton::clicked, this, &CAnalyserDlg::OnAdjustGait);
    connect(visibility, &QPushButton::clicked, this, &CAnalyserDlg::OnVisibilityOptions);
    connect(zoomIn, &QPushButton::clicked, this, [this] { SetMode(InteractionMode::ZoomIn); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { SetMode(InteractionMode::ZoomOut); });
    connect(arrow, &QPushButton::clicked, this, [this] { SetMode(InteractionMode::Arrow); });
    connect(reset, &QPushButton::clicked, this, &CAnalyserDlg::OnReset);
    connect(m_showValues, &QPushButton::clicked, this, &CAnalyserDlg::OnShowValues);
    connect(quit, &QPushButton::clicked, this, &CAnalyserDlg::OnQuit);
    connect(m_gaitList, &QListWidget::itemSelectionChanged, this, &CAnalyserDlg::OnSelectionChanged);
    connect(m_gaitList, &QListWidget::itemDoubleClicked, this, &CAnalyserDlg::OnListDoubleClick);
    connect(savePlot, &QAction::triggered, this, &CAnalyserDlg::OnSavePlot);
    connect(exportTable, &QAction::triggered, this, &CAnalyserDlg::OnExportTable);
    connect(gaitCycles, &QAction::triggered, this, &CAnalyserDlg::OnGaitCycles);
    connect(about, &QAction::triggered, this, &CAnalyserDlg::OnAbout);
}

void CAnalyserDlg::OnInitDialog()
{
    // Accepts the folder with or without a trailing slash, so the joined path gets one separator
    // either way.
    const QString folder = m_programFolder.endsWith('/') ? m_programFolder : m_programFolder + '/';
    // A count of 1 loads the first file, 2 or more loads both, and 0 or a negative count loads
    // neither.
    if (m_startFileCount > 0)
        AddGaitFromPath(folder + QStringLiteral("data_an/markora1.skd"));
    if (m_startFileCount > 1)
        AddGaitFromPath(folder + QStringLiteral("data_an/markora2.skd"));

    setWindowIcon(m_hIcon);
    // Asks the document instead of going by the count, as a start-up file may have been refused.
    const bool loaded = m_document.HasGaits();
    m_adjustGait->setEnabled(loaded);
    m_showValues->setEnabled(loaded);
    UpdateCoordsEnable();
    UpdateCursor();
}

bool CAnalyserDlg::AddGaitFromPath(const QString& path)
{
    using Kind = AddGaitOutcome::Kind;
    AddGaitOutcome outcome = m_document.AddGait(path.toStdString());
    // A file whose markers are not recognised comes back with a list of them; it is tried again
    // with the mapping that was given. Without a mapping the first outcome stands and is reported
    // below.
    if (!outcome.markersToMap.empty())
        if (const auto mapping = uikit::AskMarkerMapping(m_prompt, this, path, outcome.markersToMap))
            outcome = m_document.AddGait(path.toStdString(), *mapping);
    // Taken after the possible second try, so the text belongs to the outcome that counts.
    const QString message = QString::fromStdString(outcome.message);
    if (!outcome.Added()) {
        // A full document is told as a warning, any other refusal as an error.
        uikit::Tell(m_prompt, outcome.kind == Kind::Full ? common::Prompt::Icon::Warning : common::Prompt::Icon::Error,
                    kCaption, message);
        return false;
    }
    // The entry follows the document's acceptance, so a refused file leaves no row behind and the
    // rows still match the gaits.
    AddGaitEntry(*m_gaitList, path);
    m_adjustGait->setEnabled(true);
    m_showValues->setEnabled(true);
    // Goes grey when the document can take no more gaits; OnRemoveGait enables it again.
    m_addGait->setEnabled(m_document.CanAddGait());
    UpdateCoordsEnable();
    Redraw();
    // Messages come last, when the list, the buttons and the graphs already include the new gait.
    // An incomplete file with a note gives two messages, the warning first.
    if (outcome.kind == Kind::AddedIncomplete)
        uikit::Tell(m_prompt, common::Prompt::Icon::Warning, kCaption, message);
    if (!outcome.note.empty())
        uikit::Tell(m_prompt, common::Prompt::Icon::Information, kCaption, QString::fromStdString(outcome.note));
    return true;
}

void CAnalyserDlg::UpdateCoordsEnable() { m_displayCoordinates->setEnabled(m_document.ReadoutAvailable()); }

void CAnalyserDlg::OnSelectionChanged()
{
    const QList<QListWidgetItem*> selected = m_gaitList->selectedItems();
    // The row is the gait index, and -1 stands for no selection.
    m_document.Select(selected.isEmpty() ? -1 : m_gaitList->row(selected.first()));
    UpdateCoordsEnable();
}

void CAnalyserDlg::FillGaitList()
{
    // Rebuilt from the document rather than by deleting one row, so row numbers and gait indexes
    // agree again after a removal.
    m_gaitList->clear();
    for (int gait = 0; gait < m_document.GaitCount(); ++gait)
        AddGaitEntry(*m_gaitList, QString::fromStdString(m_document.GaitName(gait)));
    m_gaitList->setCurrentRow(-1);
}

void CAnalyserDlg::LoadVisibility()
{
    // An empty stored text gives the default flags, and a short one keeps the defaults for the
    // positions it does not reach.
    m_document.SetVisibility(ParseVisibility(LoadStoredVisibility()));
}

void CAnalyserDlg::SaveVisibility() { StoreVisibility(FormatVisibility(m_document.Visibility())); }

void CAnalyserDlg::OnAddGait()
{
    // The filter is a list of description and pattern pairs separated by |, with || closing it.
    const QString path = uikit::PathText(m_prompt.OpenFile(
        {.filter = "Skelvio Data files (*.skd)|*.skd|Lab files (*.trc *.c3d *.csv)|*.trc;*.c3d;*.csv||",
         .defaultExtension = "skd",
         .anyName = true}));
    // An empty path means no file was chosen, and nothing changes.
    if (!path.isEmpty())
        AddGaitFromPath(path);
}

void CAnalyserDlg::OnRemoveGait()
{
    const int selected = m_document.Selected();
    // The document holds the selection, kept up to date by OnSelectionChanged; a negative value
    // means no gait is selected.
    if (selected < 0) {
        uikit::Tell(m_prompt, common::Prompt::Icon::Warning, kCaption, QStringLiteral("Neoznacili ste ziadnu chodzu!"));
        return;
    }
    m_document.RemoveGait(selected);
    FillGaitList();
    // Adjusting and showing values need at least one gait, so both buttons go grey with the last
    // one.
    if (!m_document.HasGaits()) {
        m_adjustGait->setEnabled(false);
        m_showValues->setEnabled(false);
    }
    // A removal frees a place, so there is no need to ask CanAddGait here.
    m_addGait->setEnabled(true);
    UpdateCoordsEnable();
    Redraw();
}

void CAnalyserDlg::OnAdjustGait()
{
    COkrajeDlg dialog(m_document, this);
    // The dialog is handed the document itself, so after acceptance there is nothing to copy back,
    // just the enabling and the graphs to refresh.
    if (m_prompt.Run(dialog) != QDialog::Accepted)
        return;
    UpdateCoordsEnable();
    Redraw();
}

void CAnalyserDlg::OnVisibilityOptions()
{
    CViditelnostDlg dialog(m_document, this);
    if (m_prompt.Run(dialog) == QDialog::Accepted)
        Redraw();
}

void CAnalyserDlg::OnShowValues()
{
    CTabulkaDlg dialog(m_document.UpperRecords(), m_document.LowerRecords(), this);
    m_prompt.Run(dialog);
}

void CAnalyserDlg::OnReset()
{
    // The Reset button stays enabled with no gait loaded, so the empty case is turned away here.
    if (!m_document.HasGaits())
        return;
    m_document.ResetRanges();
    UpdateCoordsEnable();
    Redraw();
}

void CAnalyserDlg::OnQuit()
{
    // The flags are stored before accept ends the modal loop.
    SaveVisibility();
    accept();
}

void CAnalyserDlg::OnListDoubleClick()
{
    // The clicks of a double-click have already selected the row, and this undoes it. Qt keeps the
    // selection and the current item apart, so both are cleared, leaving no gait selected.
    m_gaitList->clearSelection();
    m_gaitList->setCurrentRow(-1);
    UpdateCoordsEnable();
}

void CAnalyserDlg::OnSavePlot()
{
    const QString path = uikit::PathText(
        m_prompt.SaveFile({.filter = "PNG images (*.png)|*.png||", .defaultExtension = "png", .caption = "Save graphs"}));
    if (path.isEmpty())
        return;
    // The graphs are rendered after a path is chosen, so cancelling costs no drawing.
    uikit::TellFailure(m_prompt, kCaption, WriteGraphsPng(m_graphArea->Render(), path));
}

void CAnalyserDlg::OnExportTable()
{
    if (!m_document.HasGaits()) {
        uikit::Tell(m_prompt, common::Prompt::Icon::Warning, kCaption,
                    QStringLiteral("No gait is loaded: there is no table to export."));
        return;
    }
    const QString path = uikit::PathText(m_prompt.SaveFile(
        {.filter = "CSV files (*.csv)|*.csv||", .defaultExtension = "csv", .caption = "Export table of values"}));
    if (path.isEmpty())
        return;
    // Without a selection Selected() is -1, which max turns into 0, so the first gait is exported;
    // a selection of 2 exports the third.
    uikit::TellFailure(m_prompt, kCaption, WriteValueTable(m_document, std::max(m_document.Selected(), 0), path));
}

void CAnalyserDlg::OnGaitCycles()
{
    // The first gait gives the left leg; the second, if any, the right one (Markora's two files
    // hold one filmed leg each), else the first gait's own right half.
    const QString left = m_document.HasGaits() ? QString::fromStdString(m_document.GaitName(0)) : QString();
    // With one gait both names are the same, and with none both are empty; the dialog opens in
    // either case.
    const QString right = m_document.GaitCount() > 1 ? QString::fromStdString(m_document.GaitName(1)) : left;
    CGaitCyclesDlg dialog(m_prompt, left, right, this);
    m_prompt.Run(dialog);
}

void CAnalyserDlg::OnAbout()
{
    uikit::CAboutDlg dialog(AnalyserAbout(), this);
    m_prompt.Run(dialog);
}

} // namespace analyser
