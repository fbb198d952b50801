// The reader's named queries on the line table, each with its SQL text line by line exactly as
// the reader runs it. Other code refers to them by these names only.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class ContentDatabase;
class Query;
class QObject;

namespace namedqueries {

// The query names, in the order they are declared.
QStringList names();
// The SQL lines of a named query (the text is these lines joined by newlines); empty for an
// unknown name.
QStringList sqlLines(const QString &name);
QString sql(const QString &name);

} // namespace namedqueries

// A query named above over `db`; ContentError for an unknown name.
std::unique_ptr<Query> makeNamedQuery(ContentDatabase &db, const QString &name,
                                      QObject *parent = nullptr);
