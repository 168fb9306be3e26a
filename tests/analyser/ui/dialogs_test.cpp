/*
 * Drives the program's dialogs by control number and checks what they show and what they write to
 * the document. A script is queued in the prompt first; the click on a main window button then
 * opens the dialog, and the script acts on it before the click returns, so scripts may capture
 * locals by reference. In both editing dialogs button 1 writes the edits to the document and
 * button 2 drops them. The last part measures the texts against the controls that hold them.
 */
#include "analyser/ui/okraje_dlg.h"
#include "analyser/ui/viditelnost_dlg.h"
#include "analyser/ui/visibility_setting.h"
#include "analyser_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace analyser::test {
namespace {

// Starts each test with an open window and two gaits of different length and height, enough to
// switch between them in the dialog's list.
class AdjustGait : public AnalyserWindowTest {
protected:
    void SetUp() override
    {
        AnalyserWindowTest::SetUp();
        Open();
        AddGaits(2);
    }

    /// Runs the dialog through "Adjust gait" with a script acting on it.
    void Adjust(std::function<void(QDialog&)> script)
    {
        // The script has to be queued before the click, because the click itself opens the dialog
        // and asks the prompt for it.
        prompt.QueueDialog(std::move(script));
        QTest::mouseClick(Control<QPushButton>(1006), Qt::LeftButton);
    }
};

QLineEdit* Edit(QDialog& dialog, int id) { return uikit::FindControl<QLineEdit>(&dialog, id); }
void Type(QDialog& dialog, int id, const QString& text)
{
    QLineEdit* edit = Edit(dialog, id);
    // Selecting the old text first makes the typed keys replace it. Real key events are sent
    // instead of setting the text, so the dialog reacts as it does to a user.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}
void ClickButton(QDialog& dialog, int id) { QTest::mouseClick(uikit::FindControl<QPushButton>(&dialog, id), Qt::LeftButton); }

TEST_F(AdjustGait, ShowsTheWorkingCopyWithSixDecimals)
{
    // Both ranges are copies, so they still hold the old values after OK has changed the document.
    const Ranges upper = window->Document().UpperRecords()[0].GetRanges();
    const Ranges lower = window->Document().LowerRecords()[0].GetRanges();
    Adjust([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Prispôsobenie chôdze");
        // The numbers follow the order of a range, not that of the controls: value, time,
        // velocity, first for the upper graph and then for the lower. For example k = 8 reads
        // lower[2], the lower time minimum, from control 1039.
        const int ids[12] = {1034, 1035, 1032, 1033, 1036, 1037, 1041, 1042, 1039, 1040, 1043, 1044};
        for (int k = 0; k < 12; ++k) {
            const double value = k < 6 ? upper[k] : lower[k - 6];
            EXPECT_EQ(Edit(dialog, ids[k])->text(), QString::asprintf("%lf", value)) << ids[k];
            // The 40-unit box cuts the longer numbers; its tooltip holds the whole text.
            EXPECT_EQ(Edit(dialog, ids[k])->toolTip(), Edit(dialog, ids[k])->text()) << ids[k];
        }
        // The lower time boxes cannot be edited because they follow the upper ones.
        EXPECT_FALSE(Edit(dialog, 1039)->isEnabled());
        EXPECT_FALSE(Edit(dialog, 1040)->isEnabled());
        EXPECT_TRUE(Edit(dialog, 1041)->isEnabled());
        auto* list = uikit::FindControl<QListWidget>(&dialog, 1048);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(list->item(1)->toolTip().toStdString(), window->Document().UpperRecords()[1].name());
        EXPECT_EQ(list->item(1)->text().toStdString(), window->Document().UpperRecords()[1].name());
        ClickButton(dialog, 1);
    });
    // Only the shown gait went through the text form; the velocity range has more decimals.
    const double rounded = QString::asprintf("%lf", upper[kUrMin]).toDouble();
    // Guards the two checks below: a value that survived six decimals unchanged could not show
    // which gait went through the text.
    ASSERT_NE(rounded, upper[kUrMin]);
    EXPECT_EQ(window->Document().UpperRecords()[0].GetRange(kUrMin), rounded);
    // The first gait's old value serves for the second one too, since both carry the same velocity
    // range here.
    EXPECT_EQ(window->Document().UpperRecords()[1].GetRange(kUrMin), upper[kUrMin]);
}

TEST_F(AdjustGait, UpperTimeEditsAreCopiedToTheLowerGraph)
{
    Adjust([](QDialog& dialog) {
        Type(dialog, 1032, "5");
        EXPECT_EQ(Edit(dialog, 1039)->text(), "5");
        // The text is copied as typed, while the number read from it is 7.5: the leading space and
        // the exponent are accepted and the trailing letter is ignored.
        Type(dialog, 1033, " 7.5e0 s");
        EXPECT_EQ(Edit(dialog, 1040)->text(), " 7.5e0 s");
        // Text without a number is read as 0, which arrives below as the lower value maximum.
        Type(dialog, 1042, "abc");
        Type(dialog, 1036, "-40");
        ClickButton(dialog, 1);
    });
    for (const auto* records : {&window->Document().UpperRecords(), &window->Document().LowerRecords()}) {
        EXPECT_EQ((*records)[0].GetRange(kTimeMin), 5.0);
        EXPECT_EQ((*records)[0].GetRange(kTimeMax), 7.5);
    }
    EXPECT_EQ(window->Document().LowerRecords()[0].GetRange(kValueMax), 0.0);
    EXPECT_EQ(window->Document().UpperRecords()[0].GetRange(kUrMin), -40.0);
    // This 1014 is in the main window. Control numbers are unique only within one window; the
    // visibility dialog has a 1014 of its own.
    EXPECT_FALSE(Control<QCheckBox>(1014)->isEnabled());
}

TEST_F(AdjustGait, SwitchingGaitsKeepsTypedValuesUntilOkOrStorno)
{
    const std::vector<GaitRecord> before = window->Document().UpperRecords();
    const QString shownSecond = QString::asprintf("%lf", before[1].GetRange(kValueMin));
    // Builds the same script for either button. The button number is captured by value because the
    // parameter is gone by the time the dialog runs.
    const auto script = [&](int okOrStorno) {
        return [&, okOrStorno](QDialog& dialog) {
            Type(dialog, 1034, "11");
            auto* list = uikit::FindControl<QListWidget>(&dialog, 1048);
            list->setCurrentRow(1);
            EXPECT_EQ(Edit(dialog, 1034)->text(), shownSecond);
            Type(dialog, 1034, "22");
            list->setCurrentRow(0);
            // Switching away turned "11" into a number and switching back wrote it out again,
            // hence the six decimals.
            EXPECT_EQ(Edit(dialog, 1034)->text(), "11.000000");
            ClickButton(dialog, okOrStorno);
        };
    };
    // Storno must leave both gaits alone, and the second run relies on it: it expects the original
    // text for the second gait again.
    Adjust(script(2));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(window->Document().UpperRecords()[i].GetRanges(), before[i].GetRanges());
    Adjust(script(1));
    EXPECT_EQ(window->Document().UpperRecords()[0].GetRange(kValueMin), 11.0);
    EXPECT_EQ(window->Document().UpperRecords()[1].GetRange(kValueMin), 22.0);
}

using Visibility = AnalyserWindowTest;

TEST_F(Visibility, DialogShowsAndWritesTheFlags)
{
    Open();
    AddGaits(1);
    const Ranges ranges = window->Document().UpperRecords()[0].GetRanges();
    const auto open = [this](std::function<void(QDialog&)> script) {
        prompt.QueueDialog(std::move(script));
        QTest::mouseClick(Control<QPushButton>(1005), Qt::LeftButton);
    };
    // The position in these lists is the flag's position in the visibility string: 0 to 13 for the
    // upper graph, 14 to 27 for the lower.
    const int upperIds[14] = {1013, 1014, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031};
    const int lowerIds[14] = {1015, 1016, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043};
    open([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Viditeľnosť údajov");
        for (int i = 0; i < 28; ++i) {
            auto* box = uikit::FindControl<QCheckBox>(&dialog, i < 14 ? upperIds[i] : lowerIds[i - 14]);
            ASSERT_NE(box, nullptr) << i;
            EXPECT_EQ(box->isChecked(), kDefaultVisibility[i] == '1') << i;
        }
        EXPECT_EQ(uikit::FindControl<QCheckBox>(&dialog, 1025)->text(), "Pravé členok");
        EXPECT_EQ(uikit::FindControl<QCheckBox>(&dialog, 1037)->text(), "Pravý členok");
        EXPECT_EQ(uikit::FindControl<QCheckBox>(&dialog, 1043)->text(), "Uhlová rýchlosť pravé koleno-členok-päta");
        QTest::mouseClick(uikit::FindControl<QCheckBox>(&dialog, 1036), Qt::LeftButton);
        ClickButton(dialog, 2);
    });
    EXPECT_EQ(FormatVisibility(window->Document().Visibility()), kDefaultVisibility);

    open([](QDialog& dialog) {
        QTest::mouseClick(uikit::FindControl<QCheckBox>(&dialog, 1036), Qt::LeftButton);
        for (int id : {1013, 1014, 1020, 1021, 1022, 1028, 1030})
            QTest::mouseClick(uikit::FindControl<QCheckBox>(&dialog, id), Qt::LeftButton);
        ClickButton(dialog, 1);
    });
    // Control 1036 is entry 6 of the lower list, so its click turns flag 14 + 6 = 20 on. The other
    // seven clicks turn off the upper flags that were on.
    EXPECT_EQ(FormatVisibility(window->Document().Visibility()),
              "0000000000000011111010001010");
    // Hiding curves does not rescale the graph; the ranges stay as they were.
    EXPECT_EQ(window->Document().UpperRecords()[0].GetRanges(), ranges);
}

/// The right end of the ink of `text` drawn from x 0 in `widget`'s font, less one pixel of
/// anti-aliased fringe that may touch the control's edge unseen.
int InkRight(const QWidget& widget, const QString& text)
{
    return widget.fontMetrics().tightBoundingRect(text).right() - 1;
}

/// Every check box, button and one-line text of `dialog` shows its whole text in the dialog font.
void ExpectTextsFit(const QWidget& dialog)
{
    for (const QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // The style gives the room left for the text beside the tick box, which is narrower than
        // the whole control.
        const QRect textArea = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        EXPECT_LE(InkRight(*box, box->text()), textArea.width()) << box->text().toStdString();
    }
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->icon().isNull())
            EXPECT_LT(InkRight(*button, button->text()), button->width() - 8) << button->text().toStdString();
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->wordWrap())
            for (const QString& line : label->text().split(u'\n'))
                EXPECT_LE(InkRight(*label, line), label->contentsRect().width()) << line.toStdString();
}

using DialogTexts = AnalyserWindowTest;

TEST_F(DialogTexts, FitTheirControls)
{
    Open();
    AddGaits(1);
    ExpectTextsFit(*window);
    for (int button : {1005, 1006, 1018}) {
        SCOPED_TRACE(button);
        // Without this flag a button that opened no dialog would pass, since the checks inside the
        // script would not run.
        bool shown = false;
        prompt.QueueDialog([&](QDialog& dialog) {
            shown = true;
            ExpectTextsFit(dialog);
            dialog.reject();
        });
        QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton);
        EXPECT_TRUE(shown);
    }
}

} // namespace
} // namespace analyser::test
