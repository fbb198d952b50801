// The reader's entry.
#include "readerapplication.h"
#include "readerentry.h"

int main(int argc, char **argv)
{
    ReaderApplication app(argc, argv);
    return runReader(app);
}
