// linkdb: registers the database alias of the reader's tables.
#include "tools/aliastools.h"

int main(int argc, char **argv)
{
    return aliastools::runLinkdb(argc, argv);
}
