#include "shell/artwork/builtinartwork.h"

#include <QHash>
#include <mutex>

namespace {

// Decoded once a run: the pictures never change, and the reading window's background and
// captions take a while to decode each time it opens. Filled from any thread (the reading
// window's pictures are decoded ahead on a helper thread).
std::mutex keptLock;
QHash<QString, QImage> kept;

} // namespace

QString builtinPicturePath(const QString &name)
{
    return QStringLiteral(":/artwork/") + name + QStringLiteral(".png");
}

QImage builtinImage(const QString &name)
{
    {
        const std::lock_guard lock(keptLock);
        if (const auto it = kept.constFind(name); it != kept.constEnd())
            return *it;
    }
    const QImage image(builtinPicturePath(name));
    const std::lock_guard lock(keptLock);
    kept.insert(name, image);
    return image;
}
