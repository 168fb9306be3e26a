/*
 * Reads the command line and runs the main window modally. The start-up count must be set before
 * OnInitDialog, which loads those files; files named after --open are added later, from a timer.
 */
#include "analyser/ui/analyser_app.h"

#include "analyser/ui/analyser_dlg.h"
#include "common/leading_number.h"
#include "uikit/hand_over_folder.h"
#include "uikit/qt_prompt.h"

#include <QTimer>


namespace analyser {

int CAnalyserApp::StartFileCount(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith('/') || argument.startsWith('-'))
            continue;
        return common::ReadLeadingInteger(argument.toStdString());
    }
    return 0;
}

QStringList CAnalyserApp::OpenedFiles(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments[1] != "--open")
        return {};
    return arguments.mid(2);
}

int CAnalyserApp::InitInstance()
{
    uikit::CQtPrompt prompt;
    CAnalyserDlg dialog(prompt, gait::HandOverFolder());
    // The dialog takes the prompt by reference, so the prompt exists first and learns its parent
    // here.
    prompt.SetParent(&dialog);
    const QStringList files = OpenedFiles(m_arguments);
    dialog.SetStartFileCount(files.isEmpty() ? StartFileCount(m_arguments) : 0);
    dialog.OnInitDialog();
    // Added once the window shows, as Add gait would, so that a message stands over it.
    QTimer::singleShot(0, &dialog, [&dialog, files] {
        for (const QString& file : files)
            dialog.AddGaitFromPath(file);
    });
    // The zero timer fires inside this loop, while the dialog it refers to is still alive on the
    // stack.
    dialog.exec();
    return 0;
}

} // namespace analyser
