// What a file is now, as a text that changes when it is replaced, rewritten or touched: its
// device, inode, size and modification time. A store that read a file keeps its stamp and reads
// it again only when the stamp has changed.
#pragma once

#include <QString>

// The stamp of `path`; empty when the file cannot be reached.
QString fileStamp(const QString &path);
