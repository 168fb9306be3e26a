/*
 * Hands the command line to the application and returns its exit code.
 */
#include "markora/ui/markora_app.h"

int main(int argc, char** argv)
{
    markora::CMarkoraApp app;
    return app.Run(argc, argv);
}
