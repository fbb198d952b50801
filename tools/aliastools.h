// The alias tools: linkdb registers the database alias of the reader's tables, unlinkdb
// removes it. Each has one bilingual window; both also work without a window for installers.
#pragma once

#include "content/aliasregistry.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace aliastools {

inline const QString aliasName = QStringLiteral("Trans_rus");
inline const QString aliasDriver = QStringLiteral("PARADOX");

// The working directory's text followed by "/DB_ama", without normalisation: from the root
// folder the two separators meet ("//DB_ama"). When the folder on disk spells its name in
// another letter case (a copy from Windows: "db_AMA"), that spelling.
QString aliasPathFor(const QString &workingDir);

// Removes the alias when the registry holds it, saving only then; returns whether it did.
// Raises AliasError when the registry cannot be read or written.
bool removeAliasIfPresent(AliasRegistry &registry);

// Registers the alias afresh in one write, so a failed write leaves the old alias in place.
// Raises AliasError when the registry cannot be read or written.
DatabaseAlias registerAlias(AliasRegistry &registry, const QString &workingDir);

// The command line's own arguments: everything but the toolkit's options (-platform offscreen,
// -style fusion, ...), which the application object takes.
QStringList ownArguments(int argc, char **argv);

// The programs; each returns its exit status. Without arguments they show their window;
// linkdb --register and unlinkdb --remove do the OK action without one.
int runLinkdb(int argc, char **argv);
int runUnlinkdb(int argc, char **argv);

} // namespace aliastools

// linkdb's window.
namespace alias {

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QString registryFile = AliasRegistry::defaultFile(),
                    QString workingDir = QDir::currentPath(), QWidget *parent = nullptr);

    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

public slots:
    void Button1Click();
    void Button2Click();

private:
    QString m_registryFile;
    QString m_workingDir;
};

} // namespace alias

// unlinkdb's window. Creating it removes the alias at once; only when that fails does the
// window stay, with OK to try again.
namespace deleteAlias {

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QString registryFile = AliasRegistry::defaultFile(), QWidget *parent = nullptr);

    // Whether the removal at creation succeeded, so the program ends without showing it.
    bool endedAtStart() const { return m_endedAtStart; }

    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

public slots:
    void Button1Click();
    void Button2Click();

private:
    bool FormCreate();

    QString m_registryFile;
    bool m_endedAtStart = false;
};

} // namespace deleteAlias
