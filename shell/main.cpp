// The reader's entry.
#include "shell/readerapplication.h"
#include "shell/readerentry.h"

int main(int argc, char **argv)
{
    preferX11Platform();
    ReaderApplication app(argc, argv);
    return runReader(app, ReaderParts{});
}
