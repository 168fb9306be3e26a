/*
 * Answers a modal dialog as cancelled without showing or running it.
 */
#include "uikit/batch_window_prompt.h"

#include <QDialog>

namespace uikit {

int CBatchWindowPrompt::Run(QDialog&) { return QDialog::Rejected; }

} // namespace uikit
