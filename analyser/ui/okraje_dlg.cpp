#include "analyser/ui/okraje_dlg.h"

#include "analyser/ui/dialog_font.h"
#include "analyser/ui/gait_list_entry.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"
#include "analyser/ui/leading_number.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <utility>

namespace analyser {

using uikit::SetControlId;

namespace {

struct EditRow {
    const char16_t* label;
    int y;
    int upperId;
    int lowerId;
    int range; // index of GetRange/SetRange
};

constexpr EditRow kRows[6] = {
    {u"Ľavý okraj", 22, 1032, 1039, 2},       {u"Pravý okraj", 38, 1033, 1040, 3},
    {u"Horný okraj", 54, 1034, 1041, 0},      {u"Dolný okraj", 70, 1035, 1042, 1},
    {u"Horný okraj (UR)", 86, 1036, 1043, 4}, {u"Dolný okraj (UR)", 102, 1037, 1044, 5},
};

QLabel* AddLabel(QWidget* parent, const QString& text, QRect rect)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    return label;
}

} // namespace

COkrajeDlg::COkrajeDlg(std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords,
                       QWidget* parent)
    : QDialog(parent), m_upperRecords(upperRecords), m_lowerRecords(lowerRecords)
{
    setWindowTitle(QString::fromUtf16(u"Prispôsobenie chôdze"));
    setFixedSize(uikit::DialogSize(240, 126));
    setFont(DialogFont());

    AddLabel(this, QStringLiteral("Horný graf"), uikit::DialogRect(67, 7, 40, 8));
    AddLabel(this, QStringLiteral("Dolný graf"), uikit::DialogRect(113, 7, 40, 8));
    for (const EditRow& row : kRows) {
        AddLabel(this, QString::fromUtf16(row.label), uikit::DialogRect(7, row.y + 3, 56, 8));
        for (int graph = 0; graph < 2; ++graph) {
            auto* edit = new QLineEdit(this);
            SetControlId(edit, graph == 0 ? row.upperId : row.lowerId);
            edit->setGeometry(uikit::DialogRect(graph == 0 ? 64 : 111, row.y, 40, 14));
            m_edits[6 * graph + row.range] = edit;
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
    QLineEdit* upperLeft = m_edits[2];
    QLineEdit* upperRight = m_edits[3];
    QLineEdit* lowerLeft = m_edits[8];
    QLineEdit* lowerRight = m_edits[9];
    for (auto [from, to] : {std::pair{upperLeft, lowerLeft}, std::pair{upperRight, lowerRight}}) {
        connect(from, &QLineEdit::textChanged, to, [to](const QString& text) {
            to->setText(text);
            to->setCursorPosition(0);
        });
    }
    connect(ok, &QPushButton::clicked, this, &COkrajeDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    for (const GaitRecord& record : m_upperRecords)
        AddGaitEntry(*m_list, QString::fromStdString(record.name()));
    LoadCopies();
    m_current = 0;
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    ShowEdits();
    lowerLeft->setEnabled(false);
    lowerRight->setEnabled(false);
    connect(m_list, &QListWidget::currentRowChanged, this, &COkrajeDlg::OnSelectionChanged);
}

void COkrajeDlg::LoadCopies()
{
    m_ranges.assign(m_upperRecords.size(), {});
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
        for (int k = 0; k < 6; ++k) {
            m_ranges[i][k] = m_upperRecords.at(i).GetRange(k);
            m_ranges[i][6 + k] = m_lowerRecords.at(i).GetRange(k);
        }
    }
}

void COkrajeDlg::ShowEdits()
{
    const int shown = m_list->currentRow();
    if (shown < 0 || shown >= static_cast<int>(m_ranges.size()))
        return;
    for (int k = 0; k < 6; ++k) {
        m_edits[k]->setText(QString::asprintf("%lf", m_ranges[shown][k]));
        m_edits[6 + k]->setText(QString::asprintf("%lf", m_ranges[shown][6 + k]));
    }
    // Show the numbers from their first digit, as a fresh edit box does.
    for (QLineEdit* edit : m_edits)
        edit->setCursorPosition(0);
}

void COkrajeDlg::StoreEdits()
{
    if (m_current < 0 || m_current >= static_cast<int>(m_ranges.size()))
        return;
    for (int k = 0; k < 12; ++k)
        m_ranges[m_current][k] = ReadLeadingReal(m_edits[k]->text().toStdString());
}

void COkrajeDlg::WriteBack()
{
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
        for (int k = 0; k < 6; ++k) {
            m_upperRecords.at(i).SetRange(k, m_ranges[i][k]);
            m_lowerRecords.at(i).SetRange(k, m_ranges[i][6 + k]);
        }
    }
}

void COkrajeDlg::OnSelectionChanged(int row)
{
    // A list that loses its selection keeps showing the last gait; its texts stay unsaved until
    // the next change or OK.
    if (row < 0)
        return;
    StoreEdits();
    ShowEdits();
    m_current = row;
}

void COkrajeDlg::OnOK()
{
    StoreEdits();
    WriteBack();
    accept();
}

} // namespace analyser
