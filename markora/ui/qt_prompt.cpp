/*
 * Shows the model's messages, questions and file choices as modal Qt dialogs, each call returning
 * once the user has answered. Tell and Inform share one box and differ in its icon. Both file
 * choosers go through ChooseFile, which has NameFilters translate the request's filter text.
 * Closing a dialog without choosing gives the cautious answer: No, Cancel or no path.
 */
#include "markora/ui/qt_prompt.h"

#include <QFileDialog>
#include <QMessageBox>

namespace markora {
namespace {

const QString kTitle = QStringLiteral("Markora");

void Show(QMessageBox::Icon icon, const std::string& message, const std::string& detail, QWidget* parent)
{
    QMessageBox box(icon, kTitle, QString::fromStdString(message), QMessageBox::Ok, parent);
    // The fixed text stays as it is; where it happened goes below it.
    if (!detail.empty())
        box.setInformativeText(QString::fromStdString(detail));
    box.exec();
}

} // namespace

void CQtPrompt::Tell(const std::string& message, const std::string& detail)
{
    Show(QMessageBox::Warning, message, detail, m_parent);
}

void CQtPrompt::Inform(const std::string& message, const std::string& detail)
{
    Show(QMessageBox::Information, message, detail, m_parent);
}

// Any result other than Yes counts as false, including the box being closed with Escape.
bool CQtPrompt::Ask(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, kTitle, QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

Prompt::Choice CQtPrompt::AskOrCancel(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, kTitle, QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return Choice::Yes;
    case QMessageBox::No: return Choice::No;
    // Closing the box or pressing Escape lands here too, as Qt treats both as its Cancel button.
    default: return Choice::Cancel;
    }
}

QStringList CQtPrompt::NameFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // The bound i + 1 drops a last part that has no partner, so parts[i + 1] stays in range.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (text.isEmpty())
            continue;
        // A text that already shows its patterns, such as "AVI Files (*.avi)", is kept, so they do
        // not appear twice.
        filters << (text.contains(QLatin1Char('(') + patterns + QLatin1Char(')'))
                        ? text
                        : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

std::optional<std::filesystem::path> CQtPrompt::ChooseFile(const FileRequest& request, bool save)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; opening must not.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(request.filter));
    // Qt appends this suffix when the user types a name without one.
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.initialName.empty())
        dialog.selectFile(QString::fromStdString(request.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::optional<std::filesystem::path> CQtPrompt::ChooseOpenFile(const FileRequest& request)
{
    return ChooseFile(request, false);
}

std::optional<std::filesystem::path> CQtPrompt::ChooseSaveFile(const FileRequest& request)
{
    return ChooseFile(request, true);
}

} // namespace markora
