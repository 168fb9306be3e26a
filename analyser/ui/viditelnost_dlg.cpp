/*
 * Lets the user choose which curves each of the two graphs shows. The constructor builds the check
 * boxes from one table of rows, first for the upper graph and then for the lower, and ticks them
 * from the document's flags. The position of a box in m_checks is the index of its flag, so the
 * table's order, the filling of m_checks and the loops over the flags must stay in step. The
 * document changes only on OK.
 */
#include "analyser/ui/viditelnost_dlg.h"

#include "analyser/model/analyser_document.h"
#include "analyser/ui/dialog_font.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

namespace analyser {

using uikit::SetControlId;

namespace {

// One curve as it appears in both graphs, with a separate control id and label for each.
struct CheckRow {
    int upperId;
    int lowerId;
    const char16_t* upperText;
    const char16_t* lowerText;
};

// In flag order: joint slots 0-9, then the four angular velocities.
constexpr CheckRow kRows[kGraphCurves] = {
    {1013, 1015, u"Ľavý bedrový kĺb", u"Ľavý bedrový kĺb"},
    {1014, 1016, u"Ľavé koleno", u"Ľavé koleno"},
    {1020, 1032, u"Ľavý členok", u"Ľavý členok"},
    {1021, 1033, u"Ľavá päta", u"Ľavá päta"},
    {1022, 1034, u"Ľavé prsty", u"Ľavé prsty"},
    {1023, 1035, u"Pravý bedrový kĺb", u"Pravý bedrový kĺb"},
    {1024, 1036, u"Pravé koleno", u"Pravé koleno"},
    {1025, 1037, u"Pravé členok", u"Pravý členok"},
    {1026, 1038, u"Pravá päta", u"Pravá päta"},
    {1027, 1039, u"Pravé prsty", u"Pravé prsty"},
    {1028, 1040, u"Uhlová rýchlosť ľavé koleno-členok-prsty", u"Uhlová rýchlosť ľavé koleno-členok-prsty"},
    {1029, 1041, u"Uhlová rýchlosť ľavé koleno-členok-päta", u"Uhlová rýchlosť ľavé koleno-členok-päta"},
    {1030, 1042, u"Uhlová rýchlosť pravé koleno-členok-prsty", u"Uhlová rýchlosť pravé koleno-členok-prsty"},
    {1031, 1043, u"Uhlová rýchlosť pravé koleno-členok-päta", u"Uhlová rýchlosť pravé koleno-členok-päta"},
};

// Gives the place of a row's box in dialog units. Joints stand in two columns of five: with groupX
// 7, row 7 lands at x 17 + 85 = 102 and y 26 + 13 * 2 = 52. The angular velocities follow in one
// wide column: row 12 lands at x 17 and y 111 + 13 * 2 = 137.
QRect CheckRect(int groupX, int row)
{
    const int leftColumn = groupX + 10;
    if (row < kJointSlots) {
        const int column = row < 5 ? leftColumn : leftColumn + 85;
        return uikit::DialogRect(column, 26 + 13 * (row % 5), 80, 10);
    }
    return uikit::DialogRect(leftColumn, 111 + 13 * (row - kJointSlots), 165, 10);
}

} // namespace

CViditelnostDlg::CViditelnostDlg(CAnalyserDocument& document, QWidget* parent) : QDialog(parent), m_document(document)
{
    setWindowTitle(QString::fromUtf16(u"Viditeľnosť údajov"));
    setFixedSize(uikit::DialogSize(380, 203));
    setFont(DialogFont());

    const int groupX[2] = {7, 196};
    const QString groupTitle[2] = {QStringLiteral("Horný graf"), QStringLiteral("Dolný graf")};
    for (int g = 0; g < 2; ++g) {
        auto* group = new QGroupBox(groupTitle[g], this);
        group->setGeometry(uikit::DialogRect(groupX[g], 7, 177, 167));
        // The line and the boxes are children of the dialog, not of the group, so their positions
        // include groupX. Being created after the group box, they are stacked above it.
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        // At y 100 the line lies between the last joint row, which ends at 26 + 52 + 10 = 88, and
        // the first velocity row at 111.
        line->setGeometry(uikit::DialogRect(groupX[g] + 8, 100, 161, 1));
        for (int row = 0; row < kGraphCurves; ++row) {
            const CheckRow& entry = kRows[row];
            auto* box = new QCheckBox(QString::fromUtf16(g == 0 ? entry.upperText : entry.lowerText), this);
            SetControlId(box, g == 0 ? entry.upperId : entry.lowerId);
            box->setGeometry(CheckRect(groupX[g], row));
            // The upper graph fills the first 14 places and the lower one the next 14: row 3 of
            // the lower graph is 14 + 3 = 17.
            m_checks[kGraphCurves * g + row] = box;
        }
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, 1);
    ok->setGeometry(uikit::DialogRect(268, 182, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CViditelnostDlg::OnOK);

    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    SetControlId(cancel, 2);
    cancel->setGeometry(uikit::DialogRect(323, 182, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Every flag needs a box by now, so kVisibilityLength must equal 2 * kGraphCurves; a place
    // left unfilled would be a null pointer.
    const VisibilityFlags flags = m_document.Visibility();
    for (int i = 0; i < kVisibilityLength; ++i)
        m_checks[i]->setChecked(flags[i]);
}

// Collects all the boxes and replaces the document's flags in one call. This happens before
// accept, so the new flags are already in place when the dialog closes.
void CViditelnostDlg::OnOK()
{
    VisibilityFlags flags{};
    for (int i = 0; i < kVisibilityLength; ++i)
        flags[i] = m_checks[i]->isChecked();
    m_document.SetVisibility(flags);
    accept();
}

} // namespace analyser
