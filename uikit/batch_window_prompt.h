#pragma once

#include "common/batch_prompt.h"
#include "uikit/window_prompt.h"

namespace uikit {

/// The command lines' prompt of a program that builds its window without showing it: the
/// batch prompt's lines, and every popup menu and modal dialog cancelled.
class CBatchWindowPrompt final : public WindowPrompt, public common::BatchPrompt {
public:
    using common::BatchPrompt::BatchPrompt;

    QAction* Popup(QMenu&, const QPoint&) override { return nullptr; }
    int Run(QDialog& dialog) override;
};

} // namespace uikit
