// The persistent list of database aliases (name -> folder and driver) that linkdb writes and
// the reader's datasets resolve. One file in the user's configuration folder; names match
// without regard to case; every write is atomic and keeps the other entries.
#pragma once

#include "content/fault.h"

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

class AliasError : public FaultError
{
public:
    using FaultError::FaultError;
};

struct DatabaseAlias
{
    QString name;
    QString path;   // "PATH"
    QString driver; // "DEFAULT DRIVER", e.g. "PARADOX"
};

class AliasRegistry
{
public:
    // The registry file under the XDG configuration folder ($XDG_CONFIG_HOME or ~/.config).
    static QString defaultFile();

    explicit AliasRegistry(QString file = defaultFile());

    // Reads the file. A missing file means no aliases; a damaged one raises AliasError naming
    // the file and the fault, and the registry refuses to save over it.
    void load();

    std::optional<DatabaseAlias> find(const QString &name) const;
    bool contains(const QString &name) const { return find(name).has_value(); }
    // Removes the alias if present; returns whether it was.
    bool remove(const QString &name);
    // Adds the alias, replacing one of the same name.
    void add(const DatabaseAlias &alias);
    QList<DatabaseAlias> aliases() const { return m_aliases; }

    // Writes the whole list atomically; raises AliasError with the reason when it cannot.
    void save() const;

    QString file() const { return m_file; }

    // The folder of a registered alias, read from the default registry. An alias that is not
    // registered raises AliasError telling the user to run linkdb in the installation folder.
    static QString folderOf(const QString &aliasName);

private:
    QString m_file;
    QList<DatabaseAlias> m_aliases;
    bool m_loaded = false;
};
