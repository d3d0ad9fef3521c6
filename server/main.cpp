// solvira-servidor: the reference server of the console, with its own SQLite storage.

#include "principal.h"

int main(int argc, char* argv[])
{
    return principal(argc, argv);
}
