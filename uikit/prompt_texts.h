#pragma once

#include "common/prompt.h"

#include <QFile>
#include <QString>

namespace uikit {

/// A message whose texts the window holds as QString, with no detail.
inline void Tell(common::Prompt& prompt, common::Prompt::Icon icon, const QString& caption, const QString& text)
{
    prompt.Tell(icon, caption.toStdString(), text.toStdString(), {});
}

/// Tells `error` as an error unless it is empty (a write that worked); true when it is.
inline bool TellFailure(common::Prompt& prompt, const QString& caption, const QString& error)
{
    if (!error.isEmpty())
        Tell(prompt, common::Prompt::Icon::Error, caption, error);
    return error.isEmpty();
}

/// The chosen file as the window holds it; empty when the dialog was cancelled.
inline QString PathText(const std::optional<std::filesystem::path>& chosen)
{
    return chosen ? QFile::decodeName(chosen->c_str()) : QString();
}

} // namespace uikit
