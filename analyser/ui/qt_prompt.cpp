/*
 * Asks the user through real Qt dialogs, each run modally in its own event loop, so a call returns
 * only after the user has answered. Both file questions end alike: an empty string when nothing
 * was chosen, otherwise an absolute path.
 */
#include "analyser/ui/qt_prompt.h"

#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

namespace analyser {

void CQtPrompt::Message(QWidget* owner, const QString& caption, const QString& text, Icon icon)
{
    // Any icon other than Warning is shown as Critical.
    const QMessageBox::Icon shown = icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Critical;
    QMessageBox box(shown, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

QString CQtPrompt::OpenFileName(QWidget* owner, const QString& filter, const QString& defaultSuffix)
{
    // A typed name of a file that does not exist is accepted; reading it reports the failure.
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    // The suffix is added only to a name typed without one.
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

// An empty result means the user cancelled, so callers must test for it before writing. The file
// mode stays at Qt's default, which accepts names of files that do not exist yet.
QString CQtPrompt::SaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                                const QString& defaultSuffix)
{
    QFileDialog dialog(owner, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

// Gives null when the menu is closed without a choice.
QAction* CQtPrompt::Popup(QMenu& menu, const QPoint& screenPoint) { return menu.exec(screenPoint); }

int CQtPrompt::Run(QDialog& dialog) { return dialog.exec(); }

} // namespace analyser
