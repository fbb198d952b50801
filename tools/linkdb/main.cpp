// linkdb: registers the database alias of the reader's tables.
#include "aliastools.h"

int main(int argc, char **argv)
{
    return aliastools::runLinkdb(argc, argv);
}
