/*
 * Builds the fixed layout of the main dialog: one row per stream, then a box with the progress bar
 * and the status line. Every control goes through Place, which also enters it in the hash by which
 * the dialog later finds its controls. The two rows share BuildStreamRow and differ only in the
 * numbers of StreamRow. The widgets are children of `client`, so Qt deletes them with it and the
 * hash only borrows its pointers.
 */
#include "markora/ui/main_dialog_layout.h"

#include "markora/model/stream_control_ids.h"
#include "markora/ui/control_ids.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"
#include "markora/ui/panel_control.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>

namespace markora {
namespace {

// Left edges in dialog units, 160 apart: frames 154 wide leave gaps of 6, and the last ends at
// 648, inside the row's box, which ends at 656.
constexpr int kPanelX[4] = {14, 174, 334, 494};

// Id 0 marks a control that is never looked up: it is placed but gets no id and no hash entry.
template <typename Control>
Control* Place(QHash<int, QWidget*>& controls, Control* control, int id, QRect rect)
{
    control->setGeometry(rect);
    if (id != 0) {
        uikit::SetControlId(control, id);
        controls.insert(id, control);
    }
    return control;
}

QPushButton* Button(QHash<int, QWidget*>& controls, QWidget* client, int id, const char* text,
                    QRect rect)
{
    auto* button = Place(controls, new QPushButton(QString::fromLatin1(text), client), id, rect);
    // Enter belongs to the edit fields (it presses their Go), never to whichever button is focused.
    button->setAutoDefault(false);
    return button;
}

// Where one stream's row lies: its group box, four framed panels and the navigation controls.
struct StreamRow {
    int n;
    int y;  // top of the group box
    int goX;
    int trackbarY;
    int buttonY;
};

void BuildStreamRow(QHash<int, QWidget*>& controls, QWidget* client, const StreamRow& row)
{
    const StreamControlIds& streamIds = ControlIdsOf(row.n);
    Place(controls, new QGroupBox(QString::fromStdString(NotLoadedCaption(row.n)), client), streamIds.caption,
          uikit::DialogRect(7, row.y, 649, 148));
    for (std::size_t i = 0; i < streamIds.panels.size(); ++i) {
        // The frame is made before its panel because later siblings lie on top in Qt; the other
        // way round it would cover the panel.
        Place(controls, new QGroupBox(client), streamIds.panelFrames[i],
              uikit::DialogRect(kPanelX[i], row.y + 10, 154, 114));
        Place(controls, new CPanelControl(streamIds.panels[i], client), streamIds.panels[i],
              uikit::DialogRect(kPanelX[i] + 1, row.y + 20, 151, 98));
    }
    Button(controls, client, streamIds.prev, "Prev", uikit::DialogRect(14, row.buttonY, 50, 14));
    auto* trackbar = Place(controls, new QSlider(Qt::Horizontal, client), streamIds.trackbar,
                           uikit::DialogRect(65, row.trackbarY, 210, 11));
    trackbar->setTickPosition(QSlider::NoTicks);
    trackbar->setRange(0, 0);
    Button(controls, client, streamIds.next, "Next", uikit::DialogRect(278, row.buttonY, 50, 14));
    auto* edit = Place(controls, new QLineEdit(client), streamIds.edit, uikit::DialogRect(334, row.buttonY, 40, 14));
    edit->setAlignment(Qt::AlignCenter);
    // The pattern also accepts an empty field, so Enter there still sends returnPressed.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    Button(controls, client, streamIds.go, "Go", uikit::DialogRect(row.goX, row.buttonY, 26, 14));
    Button(controls, client, streamIds.play, kPlayText, uikit::DialogRect(411, row.buttonY, 50, 14));
}

} // namespace

QSize MainDialogClientSize()
{
    return uikit::DialogRect(0, 0, 663, 359).size();
}

QHash<int, QWidget*> BuildMainDialogLayout(QWidget* client)
{
    QHash<int, QWidget*> controls;
    // The second row is not an exact shift of the first: the box and buttons move down by 155, the
    // trackbar by 154, and Go sits one unit further right.
    BuildStreamRow(controls, client, {.n = 1, .y = 7, .goX = 379, .trackbarY = 141, .buttonY = 138});
    BuildStreamRow(controls, client, {.n = 2, .y = 162, .goX = 380, .trackbarY = 295, .buttonY = 293});
    Place(controls, new QGroupBox(QStringLiteral("Static"), client), 0, uikit::DialogRect(7, 312, 649, 40));
    auto* progress = Place(controls, new QProgressBar(client), ids::kProgress, uikit::DialogRect(14, 327, 634, 14));
    progress->setTextVisible(false);
    progress->hide();
    // Empty until a stream carries joint labels; the progress bar covers it while it runs.
    Place(controls, new QLabel(client), ids::kStatusLine, uikit::DialogRect(14, 327, 634, 14));
    // The label was created after the bar and would otherwise lie over it.
    progress->raise();
    return controls;
}

} // namespace markora
