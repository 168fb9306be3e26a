#pragma once

namespace markora {

/// The application: `markora --batch CMD...` runs commands without creating a window (no
/// display needed); otherwise the main dialog runs modally and the program ends when it closes.
class CMarkoraApp {
public:
    int Run(int argc, char** argv);
};

} // namespace markora
