// What queries and tables have in common for their readers and for the detail tables that
// follow them: a cursor over rows, field reads by name without regard to case, and a signal
// after every positioning of the cursor.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class RecordSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isActive() const = 0;
    // Past the last row (or no rows at all). The last row stays readable, as it does after a
    // step past the end in the database engine.
    virtual bool eof() const = 0;
    // Before the first row: set by first() and by a step back from the first row.
    virtual bool bof() const = 0;
    virtual int recordCount() const = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual void last() = 0;

    // The field of the current row; an invalid QVariant on an empty result. A field name the
    // source does not have raises ContentError.
    virtual QVariant value(const QString &field) const = 0;

    // Readers that turn an empty result into 0 or "", as the callers expect.
    qint64 fieldInt(const QString &field) const;
    double fieldDouble(const QString &field) const;
    QString fieldText(const QString &field) const;

signals:
    // After the cursor was placed: by opening, by any move, by a filter or master change.
    void afterScroll();
};
