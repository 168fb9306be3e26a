#pragma once

namespace markora {

/// The program: `--batch ...` runs commands without a window; otherwise the application
/// object runs the main dialog modally and the program ends when it closes.
int RunMarkora(int argc, char** argv);

} // namespace markora
