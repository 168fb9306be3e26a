#pragma once

namespace markora {

/// The application: `markora --batch CMD...` runs commands without creating a window (no
/// display needed); otherwise the main dialog runs modally, with `markora FILE1 [FILE2]`
/// opening the recordings into stream 1 and 2, and the program ends when it closes.
class CMarkoraApp {
public:
    int Run(int argc, char** argv);
};

} // namespace markora
