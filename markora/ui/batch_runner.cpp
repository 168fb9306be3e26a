#include "markora/ui/batch_runner.h"

#include "markora/core/memory_window.h"
#include "markora/core/prompt.h"
#include "markora/core/stream_pair.h"
#include "markora/core/video_stream.h"
#include "markora/ui/control_ids.h"

#include <charconv>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace markora {
namespace {

/// Answers Yes to every question and writes every message to the error stream; a message
/// marks the command that caused it as failed.
class CBatchPrompt : public Prompt {
public:
    explicit CBatchPrompt(std::ostream& err) : m_err(err) {}

    void Tell(const std::string& message, const std::string& detail) override
    {
        m_err << "markora: " << message;
        if (!detail.empty())
            m_err << " (" << detail << ")";
        m_err << '\n';
        m_failed = true;
    }
    bool Ask(const std::string& question) override
    {
        m_err << "markora: " << question << " Yes\n";
        return true;
    }
    std::optional<std::filesystem::path> ChooseOpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> ChooseSaveFile(const FileRequest&) override { return std::nullopt; }

    /// Whether a message was told since the last call.
    bool TakeFailure() { return std::exchange(m_failed, false); }

private:
    std::ostream& m_err;
    bool m_failed = false;
};

struct Command {
    bool takesArgument;
    std::function<bool(CStreamPair&, const std::string&)> run;
};

bool ParseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    MemoryWindow window;
    CBatchPrompt prompt(err);
    CStreamPair pair(window, prompt);

    auto status = [&](CStreamPair& p, const std::string&) {
        for (int n = 1; n <= 2; ++n) {
            out << window.ControlText(n == 1 ? ids::kCaption1 : ids::kCaption2);
            if (p.Stream(n).HasVideo())
                out << ", Position: " << p.Stream(n).RelativePosition();
            out << '\n';
        }
        return true;
    };
    auto goTo = [](int n) {
        return [n](CStreamPair& p, const std::string& arg) {
            int position = 0;
            if (!ParseInt(arg, position))
                throw std::invalid_argument("not a frame position: " + arg);
            p.GoCommand(n, position);
            return true;
        };
    };
    const std::map<std::string, Command> commands = {
        {"--open1", {true, [](CStreamPair& p, const std::string& f) { return bool(p.OpenStream(1, f)); }}},
        {"--open2", {true, [](CStreamPair& p, const std::string& f) { return bool(p.OpenStream(2, f)); }}},
        {"--load-labels", {true, [](CStreamPair& p, const std::string& f) { return bool(p.LoadSequenceFile(f)); }}},
        {"--save-labels", {true, [](CStreamPair& p, const std::string& f) { return bool(p.SaveFile(f, 2)); }}},
        {"--export", {true, [](CStreamPair& p, const std::string& dir) {
             return bool(p.SaveFile(std::filesystem::path(dir) / "markora", 1));
         }}},
        {"--goto1", {true, goTo(1)}},
        {"--goto2", {true, goTo(2)}},
        {"--find-samples", {false, [](CStreamPair& p, const std::string&) { p.FindSamples(); return true; }}},
        {"--lock", {false, [](CStreamPair& p, const std::string&) { p.Lock(); return true; }}},
        {"--unlock", {false, [](CStreamPair& p, const std::string&) { p.Unlock(); return true; }}},
        {"--status", {false, status}},
    };

    // The whole command line is checked before anything runs.
    std::vector<std::pair<const Command*, std::string>> plan;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto it = commands.find(args[i]);
        if (it == commands.end()) {
            err << "markora: unknown batch command '" << args[i] << "'\n";
            return 2;
        }
        std::string argument;
        if (it->second.takesArgument) {
            if (i + 1 >= args.size()) {
                err << "markora: " << args[i] << " needs an argument\n";
                return 2;
            }
            argument = args[++i];
        }
        plan.emplace_back(&it->second, argument);
    }
    for (const auto& [command, argument] : plan) {
        try {
            const bool ok = command->run(pair, argument);
            if (prompt.TakeFailure() || !ok)
                return 1;
        } catch (const std::exception& e) {
            err << "markora: " << e.what() << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace markora
