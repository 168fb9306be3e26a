/*
 * Answers prompts from queues that a test fills beforehand, and appends the exchanges to m_log. An
 * answer is taken from the front of its queue and removed, so answers come out in the order they
 * went in. Where a method both records and answers, it records first, so a prompt that throws for
 * want of an answer still leaves its entry in the log.
 */
#include "support/scripted_prompt.h"

#include <stdexcept>

namespace gait::test {

void ScriptedPrompt::Tell(Icon icon, const std::string& caption, const std::string& text, const std::string& detail)
{
    // The entry puts text and detail before the caption, unlike the parameters; every icon but
    // Information is filed as Message.
    m_log.push_back({icon == Icon::Information ? Kind::Notice : Kind::Message, text, detail, caption});
}

bool ScriptedPrompt::Ask(const std::string& caption, const std::string& question)
{
    m_log.push_back({Kind::Question, question, {}, caption});
    if (!m_answers.empty()) {
        const bool yes = m_answers.front();
        m_answers.pop_front();
        return yes;
    }
    // Reached only with m_answers empty, so a queued answer wins over the standing one, which is
    // not used up.
    if (m_standingAnswer)
        return *m_standingAnswer;
    throw std::logic_error("unanswered question: " + question);
}

common::Prompt::Choice ScriptedPrompt::AskOrCancel(const std::string& caption, const std::string& question)
{
    // Tested before the push, so the fallback adds no entry here.
    if (m_choices.empty())
        return Prompt::AskOrCancel(caption, question);
    m_log.push_back({Kind::Question, question, {}, caption});
    const Choice choice = m_choices.front();
    m_choices.pop_front();
    return choice;
}

std::optional<std::string> ScriptedPrompt::AskText(const std::string& caption, const std::string& label)
{
    m_log.push_back({Kind::Text, label, {}, caption});
    if (m_texts.empty())
        throw std::logic_error("no text queued for the box " + label);
    // A queued nullopt comes out as a cancelled box, while an empty queue has already thrown.
    auto text = std::move(m_texts.front());
    m_texts.pop_front();
    return text;
}

std::optional<std::filesystem::path> ScriptedPrompt::OpenFile(const common::FileRequest& request)
{
    return NextFile(Kind::OpenFile, request);
}

std::optional<std::filesystem::path> ScriptedPrompt::SaveFile(const common::FileRequest& request)
{
    return NextFile(Kind::SaveFile, request);
}

std::optional<std::filesystem::path> ScriptedPrompt::NextFile(Kind kind, const common::FileRequest& request)
{
    m_log.push_back({kind, request.filter, {}, request.caption});
    if (m_files.empty())
        throw std::logic_error("no file queued for the dialog " + request.filter);
    auto file = std::move(m_files.front());
    m_files.pop_front();
    return file;
}

std::vector<std::string> ScriptedPrompt::Texts(Kind kind) const
{
    std::vector<std::string> texts;
    for (const auto& exchange : m_log)
        if (exchange.kind == kind)
            texts.push_back(exchange.text);
    return texts;
}

} // namespace gait::test
