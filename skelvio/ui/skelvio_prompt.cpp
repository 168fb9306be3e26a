/*
 * Turns prompt calls into blocking Qt dialogs over one parent widget. Open and save requests share
 * one helper, which translates the '|' filter for Qt, runs the dialog and returns the first chosen
 * path, or nullopt. Messages and modal boxes go straight to Qt.
 */
#include "skelvio/ui/skelvio_prompt.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace skelvio {

QString QtFilter(const QString& filter)
{
    // Skipping empty parts drops the closing "||": "A (*.a)|*.a|B (*.b)|*.b||" leaves four parts,
    // and parts 0 and 2 give "A (*.a);;B (*.b)". Qt takes the patterns from the parentheses.
    const QStringList parts = filter.split('|', Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(";;");
}

namespace {

std::optional<QString> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                     const QString& defaultExtension, const QString& filter,
                                     const QString& startFolder = {})
{
    QFileDialog dialog(parent);
    // QDir reads an empty path as the working directory, so emptiness has to be ruled out before
    // the existence check.
    if (!startFolder.isEmpty() && QDir(startFolder).exists())
        dialog.setDirectory(startFolder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultExtension);
    dialog.setNameFilter(QtFilter(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

std::optional<QString> CQtSkelvioPrompt::OpenFile(const QString& defaultExtension, const QString& filter,
                                                  const QString& startFolder)
{
    return RunFileDialog(m_parent, QFileDialog::AcceptOpen, defaultExtension, filter, startFolder);
}

std::optional<QString> CQtSkelvioPrompt::SaveFile(const QString& defaultExtension, const QString& filter)
{
    return RunFileDialog(m_parent, QFileDialog::AcceptSave, defaultExtension, filter);
}

void CQtSkelvioPrompt::Message(const QString& title, const QString& text)
{
    QMessageBox::critical(m_parent, title, text);
}

void CQtSkelvioPrompt::RunModal(QDialog& dialog)
{
    dialog.exec();
}

} // namespace skelvio
