// quran-reader: starts the reader in its installation folder from anywhere. The reader finds its
// data relative to its working directory and its tables through the database alias, so the
// launcher changes to the folder it lives in (through any symbolic link to it), registers the
// alias first when it is missing or names another folder, and then becomes `Quran`.
#pragma once

#include "content/aliasregistry.h"

#include <QString>
#include <QStringList>

namespace launcher {

// Registers the alias for `folder` (as `linkdb --register` run there would) unless the registry
// already names that folder's DB_ama, also by another spelling of the same folder. Returns
// whether it registered. Raises AliasError when the registry cannot be read or written.
bool ensureAlias(AliasRegistry &registry, const QString &folder);

// The reader's arguments with the file of `--export-pdf FILE` (or `--export-pdf=FILE`) made
// absolute against `callerDir`, since the reader runs in another folder than the caller.
QStringList readerArguments(const QStringList &arguments, const QString &callerDir);

// The launcher's entry: returns only when the reader cannot be started (exit status 127).
int run(int argc, char **argv);

} // namespace launcher
