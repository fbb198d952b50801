#include "shell/artwork/builtinartwork.h"

QString builtinPicturePath(const QString &name)
{
    return QStringLiteral(":/artwork/") + name + QStringLiteral(".png");
}

QImage builtinImage(const QString &name)
{
    return QImage(builtinPicturePath(name));
}
