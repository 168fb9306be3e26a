#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace markora {

/// `markora --batch CMD...` without a window: runs the commands in the order given on the
/// stream pair the menus use, answering every question with Yes. `args` are the words after
/// "--batch". Messages go to `err`; the first failing command ends the run. Returns the exit
/// status: 0 when every command succeeded, 1 after a failed command, 2 for a bad command line.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The batch commands with their arguments, as `markora --help` lists them: "commands:" and
/// lines of commands, each line ending in a line end.
std::string BatchCommandsHelp();

} // namespace markora
