#include "content/recordsource.h"

#include "content/contentdatabase.h"

qint64 RecordSource::fieldInt(const QString &field) const
{
    return variantToInt(value(field));
}

double RecordSource::fieldDouble(const QString &field) const
{
    return variantToDouble(value(field));
}

QString RecordSource::fieldText(const QString &field) const
{
    return variantToText(value(field));
}
