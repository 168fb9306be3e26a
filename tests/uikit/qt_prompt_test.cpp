/*
 * Drives the real Qt dialogs behind CQtPrompt without a user. Each prompt call blocks in a modal
 * event loop, so a test first queues a zero timer, usually through WhenShown, and then makes the
 * call; the timer fires inside that loop, checks the dialog and closes it, and the call returns
 * the answer to compare. The order matters: the timer is set before the call, and the callback has
 * to close what it inspects or the call would not return. NameFilters is tested directly.
 */
#include "uikit/name_filters.h"
#include "uikit/qt_prompt.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace uikit {
namespace {

using Icon = common::Prompt::Icon;

// Runs `inspect` on the modal dialog that the next call opens, from inside its event loop.
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> inspect)
{
    // The timer cannot fire until an event loop runs, which is the one the dialog opens. The
    // callback is captured by copy because WhenShown has returned by then.
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda: the cast gives null when no modal widget is
        // active or it is of another type.
        ASSERT_NE(dialog, nullptr);
        inspect(*dialog);
    });
}

TEST(NameFilters, MenuFiltersBecomeQtNameFilters)
{
    EXPECT_EQ(NameFilters("AVI Files (*.avi)|*.avi||"), QStringList{"AVI Files (*.avi)"});
    EXPECT_EQ(NameFilters("Skelvio Animation files (*.sks)|*.sks||"), QStringList{"Skelvio Animation files (*.sks)"});
    EXPECT_EQ(NameFilters("Skelvio Data files (*.skd)|*.skd||"), QStringList{"Skelvio Data files (*.skd)"});
    // A label without a pattern gets one added, with the semicolons turned into spaces; the labels
    // above already carry theirs and stay as they are.
    EXPECT_EQ(NameFilters("Pictures|*.png;*.jpg|All|*.*||"), (QStringList{"Pictures (*.png *.jpg)", "All (*.*)"}));
}

TEST(QtPrompt, MessagesAndQuestionsShowTheirExactTextAndButtons)
{
    QWidget owner;
    // The prompt gets an owner that is never shown; it only serves as the parent of the boxes.
    CQtPrompt prompt(&owner);
    WhenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Markora");
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        EXPECT_EQ(box.text(), "Unrecognized file format");
        EXPECT_EQ(box.informativeText(), "walk.sks: line 1");
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        box.button(QMessageBox::Ok)->click();
    });
    prompt.Tell(Icon::Warning, "Markora", "Unrecognized file format", "walk.sks: line 1");
    WhenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Information) << "a notice, not a failure";
        EXPECT_EQ(box.text(), "Stream 1: 1 of 11 frames repaired (4)");
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        box.button(QMessageBox::Ok)->click();
    });
    prompt.Tell(Icon::Information, "Markora", "Stream 1: 1 of 11 frames repaired (4)", "why");
    WhenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Skelvio");
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.text(), "The animation file is damaged");
        EXPECT_EQ(box.informativeText(), "") << "no detail, no second line";
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        box.button(QMessageBox::Ok)->click();
    });
    prompt.Tell(Icon::Error, "Skelvio", "The animation file is damaged", "");

    const std::string question = "Export one file?\nFor one file (3D N/A) press YES. \nFor two files (2D) press NO";
    // Both answers are tried, so a prompt that gave a fixed result would fail one of the rounds.
    for (bool yes : {true, false}) {
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.text().toStdString(), question);
            EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
            // The cast brings both sides to the same pointer type, as defaultButton returns a
            // QPushButton and button a QAbstractButton.
            EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::Yes));
            box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(prompt.Ask("Markora", question), yes);
    }

    using Choice = common::Prompt::Choice;
    // Pairs each button to click with the answer it must produce, so Cancel stays distinct from
    // No.
    const std::pair<QMessageBox::StandardButton, Choice> choices[] = {
        {QMessageBox::Yes, Choice::Yes}, {QMessageBox::No, Choice::No}, {QMessageBox::Cancel, Choice::Cancel}};
    for (const auto& [button, choice] : choices) {
        // The init-capture gives the lambda a button of its own, as a structured binding is not an
        // ordinary variable to capture.
        WhenShown<QMessageBox>([&, button = button](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Save labels?");
            EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::Yes));
            box.button(button)->click();
        });
        EXPECT_EQ(prompt.AskOrCancel("Markora", "Save labels?"), choice);
    }
}

TEST(QtPrompt, ATextBoxGivesTheTypedLineOrNothingOnCancel)
{
    QWidget owner;
    CQtPrompt prompt(&owner);
    // An accepted box must give the text and a rejected one no value at all, although the same
    // text was typed both times.
    for (bool ok : {true, false}) {
        WhenShown<QInputDialog>([ok](QInputDialog& box) {
            EXPECT_EQ(box.windowTitle(), "Calibrate");
            EXPECT_EQ(box.labelText(), "Length of the line in metres:");
            EXPECT_EQ(box.textEchoMode(), QLineEdit::Normal);
            EXPECT_EQ(box.textValue(), "") << "the box starts empty";
            box.setTextValue(QStringLiteral("0.5"));
            ok ? box.accept() : box.reject();
        });
        EXPECT_EQ(prompt.AskText("Calibrate", "Length of the line in metres:"),
                  ok ? std::optional<std::string>("0.5") : std::nullopt);
    }
}

TEST(QtPrompt, BoxesBelongToTheModalDialogRunningElseToTheParent)
{
    QWidget owner;
    CQtPrompt prompt(&owner);
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        EXPECT_EQ(box.parentWidget(), &owner);
        box.button(QMessageBox::Ok)->click();
    });
    prompt.Tell(Icon::Warning, "Analyser", "first", "");

    QDialog running(&owner);
    // Starts as null, so the final check also fails if the second box never appeared.
    QWidget* parentOfBox = nullptr;
    // Two timers nest here. This one fires inside the loop of Run, when the running dialog is
    // already modal; it queues the inspection of the next box and then opens that box with Tell.
    QTimer::singleShot(0, [&] {
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            parentOfBox = box.parentWidget();
            box.button(QMessageBox::Ok)->click();
        });
        prompt.Tell(Icon::Warning, "Gait cycles", "second", "");
        // Ends the loop of Run once Tell has returned; without it the test would stay in the
        // dialog.
        running.reject();
    });
    prompt.Run(running);
    EXPECT_EQ(parentOfBox, &running);
}

TEST(QtPrompt, FileDialogsOfferTheFilterAndReturnTheChosenFile)
{
    gait::test::TempDir dir;
    const auto chosen = dir / "walk.sks";
    QWidget owner;
    CQtPrompt prompt(&owner);
    const common::FileRequest request{.filter = "Skelvio Animation files (*.sks)|*.sks||", .defaultExtension = "sks"};

    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        // The option is negative, so false means that Qt asks before overwriting a file.
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Skelvio Animation files (*.sks)"});
        EXPECT_EQ(dialog.defaultSuffix(), "sks");
        dialog.selectFile(QString::fromStdString(chosen.string()));
        // The accept slot is protected in QFileDialog, so it is called by name through the
        // meta-object system.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    // The file does not exist, so the path comes from the dialog's selection and not from a file
    // found on disk.
    EXPECT_EQ(prompt.SaveFile(request), chosen);

    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        dialog.reject();
    });
    // A rejected dialog gives no value, not an empty path.
    EXPECT_EQ(prompt.OpenFile(request), std::nullopt);

    // A typed name of a file that does not exist is taken where the request allows it.
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(dialog.windowTitle(), "Save graphs");
        dialog.selectFile(QString::fromStdString((dir / "missing.skd").string()));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(prompt.OpenFile({.filter = "Skelvio Data files (*.skd)|*.skd||", .defaultExtension = "skd",
                               .caption = "Save graphs", .anyName = true}),
              dir / "missing.skd");
}

TEST(QtPrompt, TheOpenDialogStartsInTheFolderAsked)
{
    gait::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    // The second folder is never created, which tests what happens when the start folder is
    // missing.
    for (const QString& asked : {folder, folder + "/missing"}) {
        CQtPrompt prompt;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->directory().absolutePath();
            dialog->reject();
        });
        EXPECT_EQ(prompt.OpenFile({.filter = "Skelvio Data files (*.skd)|*.skd||", .defaultExtension = "skd",
                                   .startFolder = asked.toStdString()}),
                  std::nullopt);
        // Reads as: the asked folder is shown exactly when it is the existing one. For the missing
        // one it is enough that some other folder is shown.
        EXPECT_EQ(shown == asked, asked == folder) << shown.toStdString();
    }
}

TEST(QtPrompt, TheDataFileDialogOffersTheLabFilesAfterTheJointTracks)
{
    CQtPrompt prompt;
    QStringList filters;
    QString selected;
    // The values are copied out here and compared after the call, when the dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        dialog->reject();
    });
    // The result is of no interest, as the dialog is rejected; only the filters it offered count.
    prompt.OpenFile({.filter = "Skelvio Data files (*.skd)|*.skd|Lab files (*.trc *.c3d *.csv)|*.trc;*.c3d;*.csv||",
                     .defaultExtension = "skd"});
    EXPECT_EQ(filters, QStringList({"Skelvio Data files (*.skd)", "Lab files (*.trc *.c3d *.csv)"}));
    // The first filter of the request must be the one selected at the start.
    EXPECT_EQ(selected, "Skelvio Data files (*.skd)");
}

} // namespace
} // namespace uikit
