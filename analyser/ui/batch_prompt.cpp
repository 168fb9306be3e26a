/*
 * Answers prompts without blocking: a message becomes one standard-error line with a lower-cased
 * caption, and dialogs return Rejected unrun.
 */
#include "analyser/ui/batch_prompt.h"

#include <QDialog>
#include <cstdio>

namespace analyser {

void CBatchPrompt::Message(QWidget*, const QString& caption, const QString& text, Icon)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption.toLower()), qUtf8Printable(text));
}

int CBatchPrompt::Run(QDialog&) { return QDialog::Rejected; }

} // namespace analyser
