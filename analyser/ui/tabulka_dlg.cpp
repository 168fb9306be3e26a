/*
 * Shows the frames of one gait as a table beside a list of the gaits. The constructor lays out the
 * widgets and fills the list; from then on a change of the list's current row drives everything
 * through ShowGait, which hands the chosen pair of records to the model and refreshes the column
 * widths and the two count texts. The upper and lower lists are parallel: one index picks the
 * matching record in both.
 */
#include "analyser/ui/tabulka_dlg.h"

#include "analyser/model/value_table.h"
#include "analyser/ui/gait_list_entry.h"
#include "analyser/ui/dialog_font.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

namespace analyser {
namespace {

// Takes the position and size in dialog units and converts them before setting the geometry.
// Giving the widget back with its own type lets a call create, place and store it in one
// expression.
template <class Widget>
Widget* Place(Widget* widget, int id, int x, int y, int width, int height)
{
    uikit::SetControlId(widget, id);
    widget->setGeometry(uikit::DialogRect(x, y, width, height));
    return widget;
}

} // namespace

// Keeps references to the two lists and copies no record, so they must stay alive and in place
// while the dialog exists.
CTabulkaDlg::CTabulkaDlg(const std::vector<GaitRecord>& upperRecords, const std::vector<GaitRecord>& lowerRecords,
                         QWidget* parent)
    : QDialog(parent), m_upperRecords(upperRecords), m_lowerRecords(lowerRecords), m_model(this)
{
    setProperty("dialogId", 169);
    setWindowTitle(QStringLiteral("Tabuľka hodnôt zobrazovanej chodze"));
    setFont(DialogFont());
    setFixedSize(uikit::DialogSize(564, 182));

    m_table = Place(new QTreeView(this), kTable, 7, 7, 467, 168);
    m_table->setRootIsDecorated(false);
    // Lets the view measure one row instead of every row, which matters for long recordings.
    m_table->setUniformRowHeights(true);
    m_table->setItemsExpandable(false);
    m_table->setAllColumnsShowFocus(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setModel(&m_model);
    m_table->header()->setStretchLastSection(false);
    m_table->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header has sections only once the model is set. The model reports its columns even
    // without a gait, so the widths can be set here already.
    for (int c = 0; c < kValueTableColumns; ++c)
        m_table->header()->resizeSection(c, ValueTableColumnWidth(c));

    Place(new QLabel(QStringLiteral("Zobrazovaná chôdza"), this), kStatic, 482, 7, 68, 8);
    m_gaitList = Place(new QListWidget(this), kGaitList, 480, 16, 77, 45);
    m_frameCount = Place(new QLabel(QStringLiteral("Počet snímkov ="), this), kFrameCountText, 481, 66, 76, 8);
    m_frameRate = Place(new QLabel(QStringLiteral("Počet snímkov/s = "), this), kFrameRateText, 481, 77, 76, 8);
    auto* note = Place(new QLabel(QStringLiteral("Pozície kĺbov sú zadávané v pixeloch a hodnoty UR sú zadávané v "
                                                 "stupňoch za sekundu"),
                                  this),
                       kStatic, 480, 103, 77, 46);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note->setWordWrap(true);
    auto* ok = Place(new QPushButton(QStringLiteral("OK"), this), kOk, 493, 161, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Entries are added in record order with none skipped, because ShowGait uses the list row as
    // the record index.
    for (const GaitRecord& record : m_upperRecords)
        AddGaitEntry(*m_gaitList, QString::fromStdString(record.name()));
    // Connected before the first row is selected, so that selecting it fills the table through
    // ShowGait.
    connect(m_gaitList, &QListWidget::currentRowChanged, this, &CTabulkaDlg::ShowGait);
    if (m_gaitList->count() > 0)
        m_gaitList->setCurrentRow(0);
}

void CTabulkaDlg::ShowGait(int index)
{
    // The list reports row -1 when nothing is current. Both sizes are checked: with 3 upper and 2
    // lower records, index 2 empties the table.
    const bool valid = index >= 0 && static_cast<std::size_t>(index) < m_upperRecords.size()
                    && static_cast<std::size_t>(index) < m_lowerRecords.size();
    if (!valid) {
        m_model.SetGait(nullptr, nullptr);
        return;
    }
    const GaitRecord& lower = m_lowerRecords[static_cast<std::size_t>(index)];
    m_model.SetGait(&m_upperRecords[static_cast<std::size_t>(index)], &lower);
    // The widths depend on whether the record is in metres, so they are set again for each gait.
    for (int c = 0; c < kValueTableColumns; ++c)
        m_table->header()->resizeSection(c, ValueTableColumnWidth(c, lower.InMetres()));
    m_frameCount->setText(QString::fromStdString(FrameCountText(lower)));
    m_frameRate->setText(QString::fromStdString(FrameRateText(lower)));
}

} // namespace analyser
