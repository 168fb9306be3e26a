/*
 * Builds CAboutDlg from AboutBox descriptions and inspects the resulting child widgets. Positions
 * are given in dialog units and compared with what DialogSize and DialogRect make of the same
 * numbers, so no pixel values are fixed here. One test covers a box with an icon and no group, the
 * other a box with a group and a dialog id.
 */
#include "uikit/about_dlg.h"

#include "uikit/dialog_units.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace uikit {
namespace {

// One solid colour, so a single sampled pixel is enough to recognise the icon.
QIcon RedIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

TEST(AboutDlg, PlacesTheIconTheTextsAndOkInDialogUnits)
{
    const AboutBox box{.title = QStringLiteral("About Tool"),
                       .font = QFont(QStringLiteral("DejaVu Sans"), 9),
                       .size = QSize(235, 55),
                       .icon = RedIcon(),
                       .iconRect = QRect(11, 17, 21, 20),
                       .texts = {{QStringLiteral("Tool Version 1.0"), QRect(40, 10, 119, 8)}},
                       .okRect = QRect(178, 7, 50, 14)};
    CAboutDlg about(box);
    EXPECT_EQ(about.windowTitle(), "About Tool");
    EXPECT_EQ(about.size(), DialogSize(235, 55));
    EXPECT_EQ(about.font().family(), "DejaVu Sans");
    // Qt returns an invalid QVariant for a dynamic property that was never set, which tells a
    // missing id from an id of 0.
    EXPECT_FALSE(about.property("dialogId").isValid()) << "no template id asked for";
    EXPECT_TRUE(about.findChildren<QGroupBox*>().isEmpty());

    const auto labels = about.findChildren<QLabel*>();
    // Fatal, because the labels are indexed next: the icon's label comes first, then the one text.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->geometry(), DialogRect(11, 17, 21, 20));
    EXPECT_EQ(labels[0]->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(labels[1]->text(), "Tool Version 1.0");
    EXPECT_EQ(labels[1]->geometry(), DialogRect(40, 10, 119, 8));
    EXPECT_EQ(labels[1]->alignment(), Qt::AlignLeft | Qt::AlignVCenter);

    const auto buttons = about.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "OK");
    EXPECT_EQ(buttons[0]->property("controlId").toInt(), 1);
    EXPECT_TRUE(buttons[0]->isDefault());
    EXPECT_EQ(buttons[0]->geometry(), DialogRect(178, 7, 50, 14));
    // The spy has to be connected before the click, or it would miss the signal.
    QSignalSpy accepted(&about, &QDialog::accepted);
    buttons[0]->click();
    EXPECT_EQ(accepted.size(), 1);
}

TEST(AboutDlg, AGroupHoldsItsTextsPlacedInsideIt)
{
    const AboutBox box{.title = QStringLiteral("About Tool"),
                       .size = QSize(232, 214),
                       .iconRect = QRect(11, 10, 21, 20),
                       .texts = {{QStringLiteral("Tool"), QRect(40, 10, 180, 8)}},
                       .textAlignment = Qt::AlignLeft | Qt::AlignTop,
                       .groupRect = QRect(7, 36, 218, 150),
                       .groupTexts = {{QStringLiteral("first"), QRect(6, 6, 206, 48)},
                                      {QStringLiteral("second"), QRect(6, 58, 206, 36)}},
                       .okRect = QRect(175, 192, 50, 14),
                       .dialogId = 100};
    CAboutDlg about(box);
    EXPECT_EQ(about.property("dialogId").toInt(), 100);
    const auto groups = about.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0]->geometry(), DialogRect(7, 36, 218, 150));
    // Searching from the group leaves out the text "Tool", which belongs to the dialog itself.
    const auto inside = groups[0]->findChildren<QLabel*>();
    ASSERT_EQ(inside.size(), 2);
    EXPECT_EQ(inside[1]->text(), "second");
    // A child's geometry is relative to its parent, so the rectangle stays as given, at 58 units
    // down, and the group's own offset of 36 is not added.
    EXPECT_EQ(inside[1]->geometry(), DialogRect(6, 58, 206, 36));
    EXPECT_EQ(inside[1]->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

} // namespace
} // namespace uikit
