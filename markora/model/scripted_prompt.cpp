/*
 * Answers prompts from queues instead of dialogs and logs each exchange in order. Yes/No answers,
 * three-way choices and files have separate queues, each consumed from the front, so a script must
 * queue them in the order the commands ask.
 */
#include "markora/model/scripted_prompt.h"

#include <stdexcept>

namespace markora {

void ScriptedPrompt::Tell(const std::string& message, const std::string& detail)
{
    m_log.push_back({Kind::Message, message, detail});
}

void ScriptedPrompt::Inform(const std::string& message, const std::string& detail)
{
    m_log.push_back({Kind::Notice, message, detail});
}

bool ScriptedPrompt::Ask(const std::string& question)
{
    m_log.push_back({Kind::Question, question, {}});
    // Queued answers go first; the standing answer serves only once they run out, and is not used
    // up.
    if (!m_answers.empty()) {
        const bool yes = m_answers.front();
        m_answers.pop_front();
        return yes;
    }
    if (m_standingAnswer)
        return *m_standingAnswer;
    throw std::logic_error("unanswered question: " + question);
}

Prompt::Choice ScriptedPrompt::AskOrCancel(const std::string& question)
{
    // The base version calls Ask, which logs the question itself; logging before this branch would
    // record it twice.
    if (m_choices.empty())
        return Prompt::AskOrCancel(question);
    m_log.push_back({Kind::Question, question, {}});
    const Choice choice = m_choices.front();
    m_choices.pop_front();
    return choice;
}

std::optional<std::filesystem::path> ScriptedPrompt::ChooseOpenFile(const FileRequest& request)
{
    return NextFile(Kind::OpenFile, request);
}

std::optional<std::filesystem::path> ScriptedPrompt::ChooseSaveFile(const FileRequest& request)
{
    return NextFile(Kind::SaveFile, request);
}

std::optional<std::filesystem::path> ScriptedPrompt::NextFile(Kind kind, const FileRequest& request)
{
    // Logged before the queue is checked, so a request that throws still shows in the log.
    m_log.push_back({kind, request.filter, {}});
    if (m_files.empty())
        throw std::logic_error("no file queued for the dialog " + request.filter);
    auto file = std::move(m_files.front());
    m_files.pop_front();
    return file;
}

std::vector<std::string> ScriptedPrompt::Texts(Kind kind) const
{
    // For file dialogs the text is the request's filter, as NextFile logs it.
    std::vector<std::string> texts;
    for (const auto& exchange : m_log)
        if (exchange.kind == kind)
            texts.push_back(exchange.text);
    return texts;
}

} // namespace markora
