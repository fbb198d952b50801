// quran-reader: runs the reader in its installation folder, registering its alias when needed.
#include "tools/launcher.h"

int main(int argc, char **argv)
{
    return launcher::run(argc, argv);
}
