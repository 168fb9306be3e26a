/*
 * Builds the whole About box in the constructor from an AboutBox description, converting its
 * rectangles from dialog units to pixels. Widgets are parented to the dialog or its frame, so Qt
 * deletes them with it.
 */
#include "uikit/about_dlg.h"

#include "uikit/control_id.h"
#include "uikit/dialog_units.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace uikit {
namespace {

QRect InPixels(const QRect& units) { return DialogRect(units.x(), units.y(), units.width(), units.height()); }

void AddTexts(QWidget* parent, const std::vector<AboutText>& texts, Qt::Alignment alignment)
{
    for (const AboutText& text : texts) {
        auto* label = new QLabel(text.text, parent);
        label->setGeometry(InPixels(text.rect));
        label->setAlignment(alignment);
    }
}

} // namespace

CAboutDlg::CAboutDlg(const AboutBox& box, QWidget* parent) : QDialog(parent)
{
    // Without a template id the property stays unset rather than being 0.
    if (box.dialogId != 0)
        setProperty("dialogId", box.dialogId);
    setWindowTitle(box.title);
    setFont(box.font);
    // A size of 200 by 100 units becomes 300 by 163 pixels, 162.5 being rounded up.
    setFixedSize(DialogSize(box.size.width(), box.size.height()));

    auto* icon = new QLabel(this);
    icon->setPixmap(box.icon.pixmap(32, 32));
    icon->setGeometry(InPixels(box.iconRect));

    AddTexts(this, box.texts, box.textAlignment);
    if (!box.groupRect.isNull()) {
        auto* group = new QGroupBox(this);
        group->setGeometry(InPixels(box.groupRect));
        // Parented to the frame, these texts count their positions from the frame's corner, not
        // the dialog's.
        AddTexts(group, box.groupTexts, box.textAlignment);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, 1);
    ok->setGeometry(InPixels(box.okRect));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace uikit
