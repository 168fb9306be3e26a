#pragma once

#include "analyser/ui/analyser_prompt.h"

namespace analyser {

/// The prompt of the running program: real message boxes, file dialogs and modal loops.
class CQtPrompt : public CAnalyserPrompt {
public:
    void Message(QWidget* owner, const QString& caption, const QString& text, Icon icon) override;
    QString OpenFileName(QWidget* owner, const QString& filter, const QString& defaultSuffix) override;
    QString SaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                         const QString& defaultSuffix) override;
    QAction* Popup(QMenu& menu, const QPoint& screenPoint) override;
    int Run(QDialog& dialog) override;
};

} // namespace analyser
