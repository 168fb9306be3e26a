#pragma once

#include "skelvio/ui/skelvio_prompt.h"

namespace skelvio {

/// `skelvio --open FILE` runs the window's own command for FILE, with FILE as the answer of its
/// file dialog: this prompt answers the first open-file question with FILE and hands every
/// other question to the prompt it wraps.
class CCommandLineFilePrompt : public CSkelvioPrompt {
public:
    CCommandLineFilePrompt(CSkelvioPrompt& prompt, QString file) : m_prompt(prompt), m_file(std::move(file)) {}

    std::optional<QString> OpenFile(const QString& defaultExtension, const QString& filter,
                                    const QString& startFolder) override;
    std::optional<QString> SaveFile(const QString& defaultExtension, const QString& filter) override;
    void Message(const QString& title, const QString& text) override;
    void RunModal(QDialog& dialog) override;

private:
    CSkelvioPrompt& m_prompt;
    QString m_file;
};

/// The menu command that opens FILE: Create > Using Data File for a joint-track file (".skd"),
/// otherwise Load.
int OpenCommandFor(const QString& file);

} // namespace skelvio
