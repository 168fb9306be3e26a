/*
 * Checks the table dialog against records whose values can be worked out by hand. Gaits builds
 * matching upper and lower records, the dialog is constructed from them, and the tests read its
 * controls by id and its cells through the table's model. Nothing is shown on screen; choosing a
 * gait and clicking OK are done directly on the widgets.
 */
#include "analyser/ui/tabulka_dlg.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <vector>

namespace {

using analyser::CTabulkaDlg;
using analyser::GaitRecord;

QWidget* Control(const QDialog& dialog, int id) { return uikit::FindControl(&dialog, id); }

// Reads the model's display text, so the formatting of the numbers is checked along with the
// values.
QString Cell(const QTreeView* table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

// Gait g: `frames` frames, joint slot s at 10·s + frame (+ g in the upper record), lower 0;
// velocities frame·1.005 upper, 0 lower.
struct Gaits {
    // Both lists grow together in Add, so the same index means the same gait in each.
    std::vector<GaitRecord> upper, lower;
    void Add(const std::string& name, int frames, int fps)
    {
        GaitRecord y(nullptr, name, fps), z(nullptr, name, fps);
        for (int f = 0; f < frames; ++f)
            for (int s = 0; s < 10; ++s) {
                // upper.size() is the number of gaits added before this one, as the record is
                // pushed only at the end. The second gait therefore starts at 1 in slot 0.
                y.AddJointSample(s, 10 * s + f + static_cast<int>(upper.size()));
                z.AddJointSample(s, 0);
            }
        // Starts at 1, because a velocity needs a previous frame: a gait of 3 frames has 2
        // velocity samples, and one of a single frame has none.
        for (int f = 1; f < frames; ++f)
            for (int k = 0; k < 4; ++k) {
                // The channel number is added to tell the four apart: frame 2 of channel 3 is 2 ·
                // 1.005 + 3 = 5.01.
                y.AddUrSample(k, f * 1.005 + k);
                z.AddUrSample(k, 0);
            }
        upper.push_back(y);
        lower.push_back(z);
    }
};

// Positions are given in dialog units and converted by DialogRect, while the window size is in
// pixels.
TEST(CTabulkaDlg, IsLaidOutInDialogUnitsWithItsControlIds)
{
    Gaits gaits;
    gaits.Add("a.skd", 2, 25);
    CTabulkaDlg dialog(gaits.upper, gaits.lower);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tabuľka hodnôt zobrazovanej chodze"));
    EXPECT_EQ(dialog.size(), QSize(846, 296));
    const struct {
        int id;
        QRect units;
    } controls[] = {{1046, {7, 7, 467, 168}}, {1048, {480, 16, 77, 45}}, {1015, {481, 66, 76, 8}},
                    {1047, {481, 77, 76, 8}}, {1, {493, 161, 50, 14}}};
    for (const auto& c : controls) {
        QWidget* w = Control(dialog, c.id);
        ASSERT_NE(w, nullptr) << c.id;
        EXPECT_EQ(w->geometry(), uikit::DialogRect(c.units.x(), c.units.y(), c.units.width(), c.units.height())) << c.id;
    }
    // Pins the conversion itself to pixels. The loop above uses DialogRect for its expected
    // values, so it would not notice a wrong scale.
    EXPECT_EQ(uikit::DialogRect(7, 7, 467, 168), QRect(11, 11, 700, 273));
    auto* ok = qobject_cast<QPushButton*>(Control(dialog, 1));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());

    // These two labels are not in the id table above, so they are found by their text.
    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Zobrazovaná chôdza")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Pozície kĺbov sú zadávané v pixeloch a hodnoty UR sú zadávané v stupňoch za sekundu")));

    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The 28 columns are 10 joint slots and then 4 velocity channels, each as a pair of upper and
// lower value. Slot s is at columns 2s and 2s + 1, channel k at 20 + 2k and 21 + 2k.
TEST(CTabulkaDlg, FillsTheTableOfTheChosenGait)
{
    Gaits gaits;
    gaits.Add("first.skd", 3, 25);
    gaits.Add("second.skd", 1, 50);
    CTabulkaDlg dialog(gaits.upper, gaits.lower);
    const QTreeView* table = dialog.Table();
    const auto* model = table->model();

    ASSERT_EQ(model->columnCount(), 28);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ľ.bedrový.y"));
    EXPECT_EQ(model->headerData(27, Qt::Horizontal).toString(), QStringLiteral("pUR-k-c-pa.z"));
    // Column 19 is the last joint column and 20 the first velocity column, so this pair catches a
    // shifted border between the two widths.
    EXPECT_EQ(table->header()->sectionSize(19), 30);
    EXPECT_EQ(table->header()->sectionSize(20), 50);
    // The widths stay; a cut header is whole in its tooltip.
    for (int c = 0; c < 28; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal, Qt::ToolTipRole), model->headerData(c, Qt::Horizontal)) << c;

    ASSERT_EQ(dialog.GaitList()->count(), 2);
    EXPECT_EQ(dialog.GaitList()->item(1)->text(), "second.skd");
    EXPECT_EQ(dialog.GaitList()->currentRow(), 0);
    ASSERT_EQ(model->rowCount(), 3);
    // Slot 1 in frame 0: 10 · 1 + 0.
    EXPECT_EQ(Cell(table, 0, 2), "10");
    // Slot 9 in frame 2: 10 · 9 + 2. The next column is its lower partner, which is 0.
    EXPECT_EQ(Cell(table, 2, 18), "92");
    EXPECT_EQ(Cell(table, 1, 19), "0");
    // The first frame has no velocity, so its cells show dashes rather than 0.00.
    for (int c = 20; c < 28; ++c)
        EXPECT_EQ(Cell(table, 0, c), "--") << c;
    EXPECT_EQ(Cell(table, 1, 20), "1.00");  // 1.005 is stored just below
    EXPECT_EQ(Cell(table, 2, 26), "5.01");
    EXPECT_EQ(Cell(table, 2, 27), "0.00");
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(Control(dialog, 1015)->property("text").toString(), QStringLiteral("Počet snímkov = 3"));
    EXPECT_EQ(Control(dialog, 1047)->property("text").toString(), QStringLiteral("Počet snímkov/s = 25"));

    // The model pointer fetched at the start is used again below, so the dialog has to refill its
    // model and not replace it.
    dialog.GaitList()->setCurrentRow(1);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(Cell(table, 0, 0), "1");
    EXPECT_EQ(Cell(table, 0, 21), "--");
    EXPECT_EQ(Control(dialog, 1015)->property("text").toString(), QStringLiteral("Počet snímkov = 1"));
    EXPECT_EQ(Control(dialog, 1047)->property("text").toString(), QStringLiteral("Počet snímkov/s = 50"));
}

// With no gait to select, the label ends after the equals sign instead of showing 0.
TEST(CTabulkaDlg, OpensEmptyWithoutGaits)
{
    const std::vector<GaitRecord> none;
    CTabulkaDlg dialog(none, none);
    EXPECT_EQ(dialog.Table()->model()->rowCount(), 0);
    EXPECT_EQ(Control(dialog, 1015)->property("text").toString(), QStringLiteral("Počet snímkov ="));
}

} // namespace
