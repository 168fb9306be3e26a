/*
 * Builds the dialog and moves range values between three places: the document, a working copy per
 * gait, and one set of edit boxes that shows the selected gait. Opening fills the copies from the
 * document. A change of selection stores the boxes into the copy of the gait left behind and shows
 * the new one, and OK stores the boxes and writes all copies back. Cancel discards the copies, so
 * the document stays as it was.
 */
#include "analyser/ui/okraje_dlg.h"

#include "analyser/ui/dialog_font.h"
#include "analyser/ui/gait_list_entry.h"
#include "common/leading_number.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <utility>

namespace analyser {

using uikit::SetControlId;

namespace {

// One line of the form: its label, its top in dialog units, the control ids of the upper and lower
// graph's boxes, and the range value that both boxes edit.
struct EditRow {
    const char16_t* label;
    int y;
    int upperId;
    int lowerId;
    RangeIndex range;
};

constexpr EditRow kRows[6] = {
    {u"Ľavý okraj", 22, 1032, 1039, kTimeMin},       {u"Pravý okraj", 38, 1033, 1040, kTimeMax},
    {u"Horný okraj", 54, 1034, 1041, kValueMin},     {u"Dolný okraj", 70, 1035, 1042, kValueMax},
    {u"Horný okraj (UR)", 86, 1036, 1043, kUrMin}, {u"Dolný okraj (UR)", 102, 1037, 1044, kUrMax},
};

constexpr Graph kGraphs[2] = {Graph::Upper, Graph::Lower};

Ranges& RangesIn(GaitRanges& ranges, Graph graph) { return graph == Graph::Upper ? ranges.upper : ranges.lower; }

QLabel* AddLabel(QWidget* parent, const QString& text, QRect rect)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    return label;
}

} // namespace

COkrajeDlg::COkrajeDlg(CAnalyserDocument& document, QWidget* parent) : QDialog(parent), m_document(document)
{
    setWindowTitle(QString::fromUtf16(u"Prispôsobenie chôdze"));
    setFixedSize(uikit::DialogSize(240, 126));
    setFont(DialogFont());

    AddLabel(this, QStringLiteral("Horný graf"), uikit::DialogRect(67, 7, 40, 8));
    AddLabel(this, QStringLiteral("Dolný graf"), uikit::DialogRect(113, 7, 40, 8));
    for (const EditRow& row : kRows) {
        AddLabel(this, QString::fromUtf16(row.label), uikit::DialogRect(7, row.y + 3, 56, 8));
        for (const Graph graph : kGraphs) {
            const bool upper = graph == Graph::Upper;
            auto* edit = new QLineEdit(this);
            SetControlId(edit, upper ? row.upperId : row.lowerId);
            edit->setGeometry(uikit::DialogRect(upper ? 64 : 111, row.y, 40, 14));
            Edit(graph, row.range) = edit;
            // The fixed width cuts the longer numbers: the tooltip holds the whole text.
            connect(edit, &QLineEdit::textChanged, edit, &QWidget::setToolTip);
        }
    }

    AddLabel(this, QString::fromUtf16(u"Zobrazované chôdze"), uikit::DialogRect(165, 7, 70, 8));
    m_list = new QListWidget(this);
    SetControlId(m_list, 1048);
    m_list->setGeometry(uikit::DialogRect(167, 18, 66, 58));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, 1);
    ok->setGeometry(uikit::DialogRect(176, 82, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    SetControlId(cancel, 2);
    cancel->setGeometry(uikit::DialogRect(175, 100, 50, 14));

    // The lower graph shares the upper graph's time range: its two time boxes only mirror.
    QLineEdit* upperLeft = Edit(Graph::Upper, kTimeMin);
    QLineEdit* upperRight = Edit(Graph::Upper, kTimeMax);
    QLineEdit* lowerLeft = Edit(Graph::Lower, kTimeMin);
    QLineEdit* lowerRight = Edit(Graph::Lower, kTimeMax);
    // textChanged also fires for changes made by code, so ShowEdits triggers the copying as well
    // as typing does. setText leaves the cursor at the end, which would scroll the first digits of
    // a long number out of sight.
    for (auto [from, to] : {std::pair{upperLeft, lowerLeft}, std::pair{upperRight, lowerRight}}) {
        connect(from, &QLineEdit::textChanged, to, [to](const QString& text) {
            to->setText(text);
            to->setCursorPosition(0);
        });
    }
    connect(ok, &QPushButton::clicked, this, &COkrajeDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Entries go in by gait index, because the row number is later used as the index into
    // m_ranges.
    for (int gait = 0; gait < m_document.GaitCount(); ++gait)
        AddGaitEntry(*m_list, QString::fromStdString(m_document.GaitName(gait)));
    LoadCopies();
    m_current = 0;
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    ShowEdits();
    // Disabled boxes still take the mirrored text, and StoreEdits still reads them.
    lowerLeft->setEnabled(false);
    lowerRight->setEnabled(false);
    // Connected only after the first row is selected and shown. Had setCurrentRow(0) called the
    // slot, StoreEdits would have put the still empty boxes into gait 0's copy.
    connect(m_list, &QListWidget::currentRowChanged, this, &COkrajeDlg::OnSelectionChanged);
}

// Gives a reference to the slot itself, so the constructor can store each new box through it. The
// slots are null until then.
QLineEdit*& COkrajeDlg::Edit(Graph graph, RangeIndex range)
{
    return m_edits[graph == Graph::Upper ? 0 : 1][static_cast<std::size_t>(range)];
}

void COkrajeDlg::LoadCopies()
{
    m_ranges.clear();
    for (int gait = 0; gait < m_document.GaitCount(); ++gait)
        m_ranges.push_back(m_document.RangesOf(gait));
}

// Fills the boxes from the copy of the list's current row, not of m_current, which still names the
// previous gait during a change of selection. With no row selected the boxes stay as they are.
void COkrajeDlg::ShowEdits()
{
    const int shown = m_list->currentRow();
    if (shown < 0 || shown >= static_cast<int>(m_ranges.size()))
        return;
    // Upper box first, then the lower one of the same row: the upper time boxes' copies into
    // the lower ones are overwritten by the lower graph's own values.
    GaitRanges& ranges = m_ranges[static_cast<std::size_t>(shown)];
    // The text has six decimals, so 1.5 is shown as 1.500000.
    for (int k = kValueMin; k <= kUrMax; ++k)
        for (const Graph graph : kGraphs)
            Edit(graph, RangeIndex(k))->setText(QString::asprintf("%lf", RangesIn(ranges, graph)[k]));
    // Show the numbers from their first digit, as a fresh edit box does.
    for (const auto& edits : m_edits)
        for (QLineEdit* edit : edits)
            edit->setCursorPosition(0);
}

// Reads the boxes into the copy of gait m_current, the one whose numbers they hold. The lower time
// boxes are read like the others: typing 12.5 into the upper left edge also puts 12.5 into the
// lower graph's copy, while an untouched pair keeps its two separate values. With no gaits there
// is nothing to store.
void COkrajeDlg::StoreEdits()
{
    if (m_current < 0 || m_current >= static_cast<int>(m_ranges.size()))
        return;
    GaitRanges& ranges = m_ranges[static_cast<std::size_t>(m_current)];
    for (const Graph graph : kGraphs)
        for (int k = kValueMin; k <= kUrMax; ++k)
            RangesIn(ranges, graph)[k] = common::ReadLeadingReal(Edit(graph, RangeIndex(k))->text().toStdString());
}

// Writes every gait, changed or not. The copies are matched by index, so the document's gaits must
// keep their number and order while the dialog is open.
void COkrajeDlg::WriteBack()
{
    for (std::size_t gait = 0; gait < m_ranges.size(); ++gait)
        m_document.SetRangesOf(static_cast<int>(gait), m_ranges[gait]);
}

void COkrajeDlg::OnSelectionChanged(int row)
{
    // A list that loses its selection keeps showing the last gait; its texts stay unsaved until
    // the next change or OK.
    if (row < 0)
        return;
    // The list is already on the new row, so the order matters. Going from gait 0 to gait 2 stores
    // the boxes into copy 0, fills them from copy 2, and then sets m_current to 2. Showing first
    // would store gait 2's numbers into copy 0.
    StoreEdits();
    ShowEdits();
    m_current = row;
}

void COkrajeDlg::OnOK()
{
    // The shown gait's edits are still only in the boxes, since copies are otherwise updated just
    // on a change of selection. They must be stored before the copies are written back.
    StoreEdits();
    WriteBack();
    accept();
}

} // namespace analyser
