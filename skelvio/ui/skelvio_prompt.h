#pragma once

#include <QString>

#include <optional>

class QDialog;
class QWidget;

namespace skelvio {

/// Skelvio's questions to the user: file dialogs, message boxes and modal boxes. The window
/// asks through this interface so tests can answer without a blocking dialog.
class CSkelvioPrompt {
public:
    virtual ~CSkelvioPrompt() = default;

    /// An open-file dialog. `filter` is written as "Text (*.ext)|*.ext||"; nullopt on cancel.
    /// It opens in `startFolder`; when that is empty or missing, where the dialog itself chooses.
    virtual std::optional<QString> OpenFile(const QString& defaultExtension, const QString& filter,
                                            const QString& startFolder) = 0;
    /// A save-file dialog that asks before overwriting; nullopt on cancel.
    virtual std::optional<QString> SaveFile(const QString& defaultExtension, const QString& filter) = 0;
    virtual void Message(const QString& title, const QString& text) = 0;
    /// Runs a modal box (the About box) to its end.
    virtual void RunModal(QDialog& dialog) = 0;
};

/// The prompts as Qt dialogs over `parent`.
class CQtSkelvioPrompt : public CSkelvioPrompt {
public:
    explicit CQtSkelvioPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

    std::optional<QString> OpenFile(const QString& defaultExtension, const QString& filter,
                                    const QString& startFolder) override;
    std::optional<QString> SaveFile(const QString& defaultExtension, const QString& filter) override;
    void Message(const QString& title, const QString& text) override;
    void RunModal(QDialog& dialog) override;

private:
    QWidget* m_parent;
};

/// "Skelvio Animation files (*.ska)|*.ska||" → "Skelvio Animation files (*.ska)" for Qt.
QString QtFilter(const QString& filter);

} // namespace skelvio
