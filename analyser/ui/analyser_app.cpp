#include "analyser/ui/analyser_app.h"

#include "analyser/ui/analyser_dlg.h"
#include "analyser/ui/leading_number.h"
#include "analyser/ui/qt_prompt.h"
#include "uikit/hand_over_folder.h"


namespace analyser {

int CAnalyserApp::StartFileCount(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith('/') || argument.startsWith('-'))
            continue;
        return ReadLeadingInteger(argument.toStdString());
    }
    return 0;
}

int CAnalyserApp::InitInstance()
{
    CQtPrompt prompt;
    CAnalyserDlg dialog(prompt, gait::HandOverFolder());
    dialog.SetStartFileCount(StartFileCount(m_arguments));
    dialog.OnInitDialog();
    dialog.exec();
    return 0;
}

} // namespace analyser
