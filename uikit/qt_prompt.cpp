/*
 * Turns prompt requests into blocking Qt dialogs and hands the answers back as plain values. Every
 * box or file dialog built here takes its parent from Owner() at the moment of the call, so nested
 * prompts stack on the dialog in front. The file requests share one path: Prepare() configures a
 * dialog on the stack, ChosenFile() runs it and reads the result. Backing out of a text or file
 * request comes back as an empty optional.
 */
#include "uikit/qt_prompt.h"

#include "uikit/name_filters.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

namespace uikit {
namespace {

// Error leaves the switch by break, so it shares the Critical fallback with any value outside the
// enum.
QMessageBox::Icon BoxIcon(common::Prompt::Icon icon)
{
    switch (icon) {
    case common::Prompt::Icon::Information: return QMessageBox::Information;
    case common::Prompt::Icon::Warning: return QMessageBox::Warning;
    case common::Prompt::Icon::Error: break;
    }
    return QMessageBox::Critical;
}

// Returns the code of the button that closed the box. Enter answers Yes; Escape gives Cancel if
// that button is present, otherwise No.
int AskBox(QWidget* owner, const std::string& caption, const std::string& question, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(question),
                    buttons, owner);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec();
}

} // namespace

// A box parented to the window behind a running modal dialog could open beneath it, so the active
// modal widget wins over m_parent. With neither, the result is null and the box is top-level.
QWidget* CQtPrompt::Owner() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : m_parent;
}

void CQtPrompt::Tell(Icon icon, const std::string& caption, const std::string& text, const std::string& detail)
{
    QMessageBox box(BoxIcon(icon), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                    Owner());
    // The fixed text stays as it is; where it happened goes below it.
    if (!detail.empty())
        box.setInformativeText(QString::fromStdString(detail));
    box.exec();
}

bool CQtPrompt::Ask(const std::string& caption, const std::string& question)
{
    return AskBox(Owner(), caption, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

common::Prompt::Choice CQtPrompt::AskOrCancel(const std::string& caption, const std::string& question)
{
    switch (AskBox(Owner(), caption, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Choice::Yes;
    case QMessageBox::No: return Choice::No;
    default: return Choice::Cancel;
    }
}

std::optional<std::string> CQtPrompt::AskText(const std::string& caption, const std::string& label)
{
    bool ok = false;
    const QString text = QInputDialog::getText(Owner(), QString::fromStdString(caption), QString::fromStdString(label),
                                               QLineEdit::Normal, QString(), &ok);
    // The flag, not the text, decides: OK on an empty field returns an empty string, while Cancel
    // returns nullopt.
    return ok ? std::optional(text.toStdString()) : std::nullopt;
}

namespace {

// Every file dialog of a request, in its mode; `suffix` is added to a typed name without one.
void Prepare(QFileDialog& dialog, const common::FileRequest& request, QFileDialog::AcceptMode accept,
             QFileDialog::FileMode mode, const QString& suffix)
{
    const QString folder = QString::fromStdString(request.startFolder);
    // QDir treats an empty path as the current directory, which would pass exists(), hence the
    // separate test. A missing folder leaves the dialog's own starting directory.
    if (!folder.isEmpty() && QDir(folder).exists())
        dialog.setDirectory(folder);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    dialog.setNameFilters(NameFilters(request.filter));
    dialog.setDefaultSuffix(suffix);
    // Comes after setDirectory() because a bare name is resolved against the dialog's current
    // directory.
    if (!request.initialName.empty())
        dialog.selectFile(QString::fromStdString(request.initialName));
}

std::optional<std::filesystem::path> ChosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(QFileInfo(dialog.selectedFiles().front()).absoluteFilePath()).toStdString();
}

} // namespace

std::optional<std::filesystem::path> CQtPrompt::ChooseFile(const common::FileRequest& request, bool save)
{
    QFileDialog dialog(Owner(), QString::fromStdString(request.caption));
    // Opening demands an existing file unless anyName is set; saving accepts a new name regardless
    // of anyName.
    Prepare(dialog, request, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen,
            save || request.anyName ? QFileDialog::AnyFile : QFileDialog::ExistingFile,
            QString::fromStdString(request.defaultExtension));
    return ChosenFile(dialog);
}

std::optional<std::filesystem::path> CQtPrompt::OpenFile(const common::FileRequest& request)
{
    return ChooseFile(request, false);
}

std::optional<std::filesystem::path> CQtPrompt::SaveFile(const common::FileRequest& request)
{
    return ChooseFile(request, true);
}

std::optional<common::TypedFile> CQtPrompt::SaveFileOfType(const common::FileRequest& request)
{
    QFileDialog dialog(Owner(), QString::fromStdString(request.caption));
    // With an empty suffix a typed "report" stays "report".
    Prepare(dialog, request, QFileDialog::AcceptSave, QFileDialog::AnyFile, QString());
    // The caller names and asks about the files it will write.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    auto path = ChosenFile(dialog);
    if (!path)
        return std::nullopt;
    // The filter is read after exec(), while the dialog still exists. The type is its zero-based
    // position in the list, so picking the third filter gives 2; a filter not in the list gives
    // -1.
    return common::TypedFile{std::move(*path), static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()))};
}

QAction* CQtPrompt::Popup(QMenu& menu, const QPoint& screenPoint) { return menu.exec(screenPoint); }

// While it runs, the dialog is the active modal widget, so prompts raised from inside it get it as
// their owner.
int CQtPrompt::Run(QDialog& dialog) { return dialog.exec(); }

} // namespace uikit
