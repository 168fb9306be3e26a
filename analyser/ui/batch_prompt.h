#pragma once

#include "analyser/ui/analyser_prompt.h"

namespace analyser {

/// The prompt of the command-line exports: messages go to standard error, every file dialog,
/// popup and modal dialog is cancelled.
class CBatchPrompt : public CAnalyserPrompt {
public:
    void Message(QWidget* owner, const QString& caption, const QString& text, Icon icon) override;
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QAction* Popup(QMenu&, const QPoint&) override { return nullptr; }
    int Run(QDialog& dialog) override;
};

} // namespace analyser
