#pragma once

#include "common/prompt.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace gait::test {

/// A prompt answered from a script: queued answers and file choices, every exchange recorded.
/// A question or file choice with nothing queued and no standing answer throws, so a test
/// notices a question it did not expect.
class ScriptedPrompt : public common::Prompt {
public:
    /// Messages are warnings and errors, notices the information.
    enum class Kind { Message, Notice, Question, Text, OpenFile, SaveFile };

    /// One exchange: for messages, questions and text boxes `text` is what was shown; for file
    /// choices it is the request's filter.
    struct Exchange {
        Kind kind;
        std::string text;
        std::string detail;
        std::string caption;
    };

    void QueueAnswer(bool yes) { m_answers.push_back(yes); }
    /// The next answer to a question that can be cancelled; without one it takes Ask's.
    void QueueChoice(Choice choice) { m_choices.push_back(choice); }
    void QueueFile(std::optional<std::filesystem::path> file) { m_files.push_back(std::move(file)); }
    /// The next line typed into a text box; nothing for Cancel.
    void QueueText(std::optional<std::string> text) { m_texts.push_back(std::move(text)); }
    /// The answer to every question once the queue is empty.
    void AnswerAllWith(bool yes) { m_standingAnswer = yes; }

    const std::vector<Exchange>& Log() const { return m_log; }
    /// The texts of all messages told (or of all questions asked), in order.
    std::vector<std::string> Messages() const { return Texts(Kind::Message); }
    std::vector<std::string> Questions() const { return Texts(Kind::Question); }
    std::vector<std::string> Notices() const { return Texts(Kind::Notice); }
    void ClearLog() { m_log.clear(); }

    void Tell(Icon icon, const std::string& caption, const std::string& text, const std::string& detail) override;
    bool Ask(const std::string& caption, const std::string& question) override;
    Choice AskOrCancel(const std::string& caption, const std::string& question) override;
    std::optional<std::string> AskText(const std::string& caption, const std::string& label) override;
    std::optional<std::filesystem::path> OpenFile(const common::FileRequest& request) override;
    std::optional<std::filesystem::path> SaveFile(const common::FileRequest& request) override;

private:
    std::vector<std::string> Texts(Kind kind) const;
    std::optional<std::filesystem::path> NextFile(Kind kind, const common::FileRequest& request);

    std::deque<bool> m_answers;
    std::deque<Choice> m_choices;
    std::optional<bool> m_standingAnswer;
    std::deque<std::optional<std::filesystem::path>> m_files;
    std::deque<std::optional<std::string>> m_texts;
    std::vector<Exchange> m_log;
};

} // namespace gait::test
