#include "markora/ui/main_dialog_layout.h"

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

constexpr int kPanelX[4] = {14, 174, 334, 494};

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

// One stream's row: its group box, four framed panels and the navigation controls.
struct StreamRow {
    int caption;
    const char* captionText;
    int y;  // top of the group box
    const int* panelFrames;
    const int* panels;
    int prev, trackbar, next, edit, go, play;
    int goX;
    int trackbarY;
    int buttonY;
};

void BuildStreamRow(QHash<int, QWidget*>& controls, QWidget* client, const StreamRow& row)
{
    Place(controls, new QGroupBox(QString::fromLatin1(row.captionText), client), row.caption,
          uikit::DialogRect(7, row.y, 649, 148));
    for (int i = 0; i < 4; ++i) {
        Place(controls, new QGroupBox(client), row.panelFrames[i],
              uikit::DialogRect(kPanelX[i], row.y + 10, 154, 114));
        Place(controls, new CPanelControl(row.panels[i], client), row.panels[i],
              uikit::DialogRect(kPanelX[i] + 1, row.y + 20, 151, 98));
    }
    Button(controls, client, row.prev, "Prev", uikit::DialogRect(14, row.buttonY, 50, 14));
    auto* trackbar = Place(controls, new QSlider(Qt::Horizontal, client), row.trackbar,
                           uikit::DialogRect(65, row.trackbarY, 210, 11));
    trackbar->setTickPosition(QSlider::NoTicks);
    trackbar->setRange(0, 0);
    Button(controls, client, row.next, "Next", uikit::DialogRect(278, row.buttonY, 50, 14));
    auto* edit = Place(controls, new QLineEdit(client), row.edit, uikit::DialogRect(334, row.buttonY, 40, 14));
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    Button(controls, client, row.go, "Go", uikit::DialogRect(row.goX, row.buttonY, 26, 14));
    Button(controls, client, row.play, "Play", uikit::DialogRect(411, row.buttonY, 50, 14));
}

} // namespace

QSize MainDialogClientSize()
{
    return uikit::DialogRect(0, 0, 663, 359).size();
}

QHash<int, QWidget*> BuildMainDialogLayout(QWidget* client)
{
    QHash<int, QWidget*> controls;
    BuildStreamRow(controls, client,
                   {ids::kCaption1, "Sequence No. 1 - Not loaded", 7, ids::kPanelFrames1, ids::kPanels1,
                    ids::kPrev1, ids::kTrackbar1, ids::kNext1, ids::kEdit1, ids::kGo1, ids::kPlay1,
                    379, 141, 138});
    BuildStreamRow(controls, client,
                   {ids::kCaption2, "Sequence No. 2 - Not loaded", 162, ids::kPanelFrames2, ids::kPanels2,
                    ids::kPrev2, ids::kTrackbar2, ids::kNext2, ids::kEdit2, ids::kGo2, ids::kPlay2,
                    380, 295, 293});
    Place(controls, new QGroupBox(QStringLiteral("Static"), client), 0, uikit::DialogRect(7, 312, 649, 40));
    auto* progress = Place(controls, new QProgressBar(client), ids::kProgress, uikit::DialogRect(14, 327, 634, 14));
    progress->setTextVisible(false);
    progress->hide();
    // Empty until a stream carries joint labels; the progress bar covers it while it runs.
    Place(controls, new QLabel(client), ids::kStatusLine, uikit::DialogRect(14, 327, 634, 14));
    progress->raise();
    return controls;
}

} // namespace markora
