#include "markora/ui/markora_app.h"

int main(int argc, char** argv)
{
    return markora::RunMarkora(argc, argv);
}
