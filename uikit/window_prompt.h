#pragma once

#include "common/prompt.h"

class QAction;
class QDialog;
class QMenu;
class QPoint;

namespace uikit {

/// A prompt that also runs a window's popup menus and modal dialogs, so that tests drive them
/// without a blocking loop.
class WindowPrompt : public common::Prompt {
public:
    /// Shows the popup with its top-left corner at a screen point; the chosen item or nullptr.
    virtual QAction* Popup(QMenu& menu, const QPoint& screenPoint) = 0;
    /// Runs a dialog modally and returns its result code (QDialog::Accepted or Rejected).
    virtual int Run(QDialog& dialog) = 0;
};

} // namespace uikit
