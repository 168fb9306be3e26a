#pragma once

#include "common/prompt.h"

#include <deque>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gait::test {

/// A prompt answered from a script: queued answers and file choices, every exchange recorded.
/// A question or file choice with nothing queued and no standing answer throws, so a test
/// notices a question it did not expect. `Interface` is the prompt it stands for: common::Prompt,
/// or a window's prompt that adds menus and dialogs (ScriptedWindowPrompt).
template <class Interface>
class BasicScriptedPrompt : public Interface {
public:
    using Icon = common::Prompt::Icon;
    using Choice = common::Prompt::Choice;

    /// Messages are warnings and errors, notices the information.
    enum class Kind { Message, Notice, Question, Text, OpenFile, SaveFile, Menu, Dialog };

    /// One exchange: for messages, questions and text boxes `text` is what was shown; for file
    /// choices it is the request's filter, for menus and dialogs their title.
    struct Exchange {
        Kind kind;
        std::string text;
        std::string detail;
        std::string caption;
        Icon icon = Icon::Information;
        common::FileRequest request{};
    };

    void QueueAnswer(bool yes) { m_answers.push_back(yes); }
    /// The next answer to a question that can be cancelled; without one it takes Ask's.
    void QueueChoice(Choice choice) { m_choices.push_back(choice); }
    void QueueFile(std::optional<std::filesystem::path> file) { m_files.push_back(std::move(file)); }
    /// The next line typed into a text box; nothing for Cancel.
    void QueueText(std::optional<std::string> text) { m_texts.push_back(std::move(text)); }
    /// The answer to every question once the queue is empty.
    void AnswerAllWith(bool yes) { m_standingAnswer = yes; }
    /// Once their queues are empty, questions are answered No and every box is cancelled, like a
    /// user who closes whatever opens.
    void CancelUnqueued()
    {
        AnswerAllWith(false);
        m_cancelUnqueued = true;
    }

    const std::vector<Exchange>& Log() const { return m_log; }
    /// The texts of all messages told (or of all questions asked), in order.
    std::vector<std::string> Messages() const { return Texts(Kind::Message); }
    std::vector<std::string> Questions() const { return Texts(Kind::Question); }
    std::vector<std::string> Notices() const { return Texts(Kind::Notice); }
    /// Every message told, notices too, in order.
    std::vector<Exchange> Told() const { return Exchanges({Kind::Message, Kind::Notice}); }
    /// Every message told, notices too, as "caption: text", in order.
    std::vector<std::string> Transcript() const
    {
        std::vector<std::string> lines;
        for (const auto& exchange : Told())
            lines.push_back(exchange.caption + ": " + exchange.text);
        return lines;
    }
    /// Every open and save dialog, in order.
    std::vector<Exchange> FileChoices() const { return Exchanges({Kind::OpenFile, Kind::SaveFile}); }
    void ClearLog() { m_log.clear(); }

    void Tell(Icon icon, const std::string& caption, const std::string& text, const std::string& detail) override
    {
        m_log.push_back({icon == Icon::Information ? Kind::Notice : Kind::Message, text, detail, caption, icon});
    }

    bool Ask(const std::string& caption, const std::string& question) override
    {
        m_log.push_back({Kind::Question, question, {}, caption});
        if (!m_answers.empty()) {
            const bool yes = m_answers.front();
            m_answers.pop_front();
            return yes;
        }
        if (m_standingAnswer)
            return *m_standingAnswer;
        throw std::logic_error("unanswered question: " + question);
    }

    Choice AskOrCancel(const std::string& caption, const std::string& question) override
    {
        if (m_choices.empty())
            return Interface::AskOrCancel(caption, question);
        m_log.push_back({Kind::Question, question, {}, caption});
        const Choice choice = m_choices.front();
        m_choices.pop_front();
        return choice;
    }

    std::optional<std::string> AskText(const std::string& caption, const std::string& label) override
    {
        m_log.push_back({Kind::Text, label, {}, caption});
        return Next(m_texts, "no text queued for the box " + label);
    }

    std::optional<std::filesystem::path> OpenFile(const common::FileRequest& request) override
    {
        return NextFile(Kind::OpenFile, request);
    }

    std::optional<std::filesystem::path> SaveFile(const common::FileRequest& request) override
    {
        return NextFile(Kind::SaveFile, request);
    }

protected:
    void Record(Exchange exchange) { m_log.push_back(std::move(exchange)); }

    /// The queue's next answer; once it is empty, a cancel or (without CancelUnqueued) a throw.
    template <class T>
    std::optional<T> Next(std::deque<std::optional<T>>& queue, const std::string& unexpected)
    {
        if (queue.empty()) {
            if (m_cancelUnqueued)
                return std::nullopt;
            throw std::logic_error(unexpected);
        }
        auto next = std::move(queue.front());
        queue.pop_front();
        return next;
    }

    std::vector<Exchange> Exchanges(std::initializer_list<Kind> kinds) const
    {
        std::vector<Exchange> found;
        for (const auto& exchange : m_log)
            for (const Kind kind : kinds)
                if (exchange.kind == kind)
                    found.push_back(exchange);
        return found;
    }

private:
    std::vector<std::string> Texts(Kind kind) const
    {
        std::vector<std::string> texts;
        for (const auto& exchange : Exchanges({kind}))
            texts.push_back(exchange.text);
        return texts;
    }

    std::optional<std::filesystem::path> NextFile(Kind kind, const common::FileRequest& request)
    {
        m_log.push_back({kind, request.filter, {}, request.caption, Icon::Information, request});
        return Next(m_files, "no file queued for the dialog " + request.filter);
    }

    std::deque<bool> m_answers;
    std::deque<Choice> m_choices;
    std::optional<bool> m_standingAnswer;
    bool m_cancelUnqueued = false;
    std::deque<std::optional<std::filesystem::path>> m_files;
    std::deque<std::optional<std::string>> m_texts;
    std::vector<Exchange> m_log;
};

using ScriptedPrompt = BasicScriptedPrompt<common::Prompt>;

} // namespace gait::test
