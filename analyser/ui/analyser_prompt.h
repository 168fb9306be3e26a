#pragma once

#include <QString>

class QDialog;
class QMenu;
class QAction;
class QPoint;
class QWidget;

namespace analyser {

/// Every question, message, file dialog, popup menu and modal dialog of the window goes through
/// this interface, so tests answer them without a blocking loop.
class CAnalyserPrompt {
public:
    enum class Icon { Warning, Error };

    virtual ~CAnalyserPrompt() = default;

    /// A message box with one OK button.
    virtual void Message(QWidget* owner, const QString& caption, const QString& text, Icon icon) = 0;
    /// The path chosen in an open-file dialog, or an empty text when cancelled.
    virtual QString OpenFileName(QWidget* owner, const QString& filter, const QString& defaultSuffix) = 0;
    /// The path chosen in a save-file dialog, or an empty text when cancelled.
    virtual QString SaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    /// Shows the popup with its top-left corner at a screen point; the chosen item or nullptr.
    virtual QAction* Popup(QMenu& menu, const QPoint& screenPoint) = 0;
    /// Runs a dialog modally and returns its result code (QDialog::Accepted or Rejected).
    virtual int Run(QDialog& dialog) = 0;
};

} // namespace analyser
