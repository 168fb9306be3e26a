/*
 * Drives the message boxes and file dialogs of CQtPrompt without a user. A prompt call blocks
 * while its dialog is open, so each dialog test first queues a callback with WhenShown and then
 * makes the call; the callback checks the dialog and closes it, and only then can the call return
 * the answer under test. The filter conversion and the launcher are checked without dialogs.
 */
#include "markora/ui/qt_launcher.h"
#include "markora/ui/qt_prompt.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace markora {
namespace {

// Runs `inspect` on the modal dialog that the next call opens, from inside its event loop.
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> inspect)
{
    // The zero timer fires only once an event loop runs, here the one the modal dialog starts, so
    // it has to be queued before the prompt call. The lambda holds its own copy of inspect because
    // WhenShown has returned by then.
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        inspect(*dialog);
    });
}

TEST(QtPrompt, MenuFiltersBecomeQtNameFilters)
{
    EXPECT_EQ(CQtPrompt::NameFilters("AVI Files (*.avi)|*.avi||"), QStringList{"AVI Files (*.avi)"});
    EXPECT_EQ(CQtPrompt::NameFilters("Skelvio Animation files (*.sks)|*.sks||"),
              QStringList{"Skelvio Animation files (*.sks)"});
    // A label without its patterns gets them in brackets, with the semicolon turned into the space
    // Qt expects: Pictures and *.png;*.jpg give "Pictures (*.png *.jpg)". The labels above already
    // show their pattern and must not get it twice.
    EXPECT_EQ(CQtPrompt::NameFilters("Pictures|*.png;*.jpg|All|*.*||"), (QStringList{"Pictures (*.png *.jpg)", "All (*.*)"}));
}

TEST(QtPrompt, MessagesAndQuestionsShowTheirExactTextAndButtons)
{
    QWidget owner;
    CQtPrompt prompt(&owner);
    WhenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Markora");
        EXPECT_EQ(box.text(), "Unrecognized file format");
        EXPECT_EQ(box.informativeText(), "walk.sks: line 1");
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        // The click ends the box's event loop; without it Tell would never return.
        box.button(QMessageBox::Ok)->click();
    });
    prompt.Tell("Unrecognized file format", "walk.sks: line 1");
    WhenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Information) << "a notice, not a failure";
        EXPECT_EQ(box.text(), "Stream 1: 1 of 11 frames repaired (4)");
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        box.button(QMessageBox::Ok)->click();
    });
    prompt.Inform("Stream 1: 1 of 11 frames repaired (4)", "why");

    const std::string question = "Export one file?\nFor one file (3D N/A) press YES. \nFor two files (2D) press NO";
    for (bool yes : {true, false}) {
        // Capturing the loop variable by reference works because Ask returns only after the
        // callback has clicked, within the same pass.
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.text().toStdString(), question);
            EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
            box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(prompt.Ask(question), yes);
    }

    using Choice = Prompt::Choice;
    const std::pair<QMessageBox::StandardButton, Choice> choices[] = {
        {QMessageBox::Yes, Choice::Yes}, {QMessageBox::No, Choice::No}, {QMessageBox::Cancel, Choice::Cancel}};
    for (const auto& [button, choice] : choices) {
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding by a plain [&].
        WhenShown<QMessageBox>([&, button = button](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Save labels?");
            EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.button(button)->click();
        });
        EXPECT_EQ(prompt.AskOrCancel("Save labels?"), choice);
    }
}

TEST(QtPrompt, FileDialogsOfferTheFilterAndReturnTheChosenFile)
{
    gait::test::TempDir dir;
    const auto chosen = dir / "walk.sks";
    QWidget owner;
    CQtPrompt prompt(&owner);
    const FileRequest request{"sks", "", "Skelvio Animation files (*.sks)|*.sks||"};

    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Skelvio Animation files (*.sks)"});
        EXPECT_EQ(dialog.defaultSuffix(), "sks");
        dialog.selectFile(QString::fromStdString(chosen.string()));
        // QFileDialog::accept is protected, so the slot is called by name through the meta-object.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(prompt.ChooseSaveFile(request), chosen);

    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        dialog.reject();
    });
    // A dismissed dialog gives no value at all, not an empty path.
    EXPECT_EQ(prompt.ChooseOpenFile(request), std::nullopt);
}

TEST(QtLauncher, StartsTheProgramDetachedWithItsArgumentsAsTheyAre)
{
    gait::test::TempDir dir;
    // A shell would split this name at the space and semicolon and expand $(x); the file appears
    // under it only if the argument arrives in one piece.
    const auto target = dir / "a b;c $(x)";
    CQtLauncher launcher;
    ASSERT_TRUE(launcher.Start("/usr/bin/touch", {target.string()}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(target); }, 5000));
    EXPECT_FALSE(launcher.Start(dir / "analyser", {"1"}));
}

} // namespace
} // namespace markora
