// The reader's run: the interface language, its resource library and the first window.
#pragma once

class ReaderApplication;

// Returns the program's exit status.
int runReader(ReaderApplication &app);
