// Damages a copy of an installation the way disks and copies do, for the end-to-end table of
// damaged installations:
//   e2e_damage blob <table.db> <field> <keyfield>=<n> [<keyfield>=<n>...] cut|garble
//     one blob of one record: cut to its first half, or garbled from its first byte (a
//     picture that no longer begins as one); the table and its blob file are written anew
//   e2e_damage picture <library.dll> <id> garble
//     one picture of an interface library garbled in place
// Exit status 0 when the damage is done, 1 when the file or record is not there, 2 for bad
// arguments.
#include "content/paradox/paradoxtable.h"
#include "shell/pe/peresources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

int fail(const QString &why, int status = 1)
{
    std::fprintf(stderr, "e2e_damage: %s\n", qPrintable(why));
    return status;
}

void garble(std::uint8_t *begin, std::uint8_t *end)
{
    for (std::uint8_t *b = begin; b != end; ++b)
        *b ^= 0x5A;
}

bool writeFile(const QString &path, const paradox::Bytes &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) ==
               qint64(bytes.size());
}

int damageBlob(const QStringList &args)
{
    if (args.size() < 4)
        return fail(QStringLiteral("blob needs a table, a field, keys and cut|garble"), 2);
    const QString dbPath = args[0];
    const QString how = args.back();
    paradox::Table table = paradox::readTable(QFile::encodeName(dbPath).toStdString());
    const int field = table.fieldIndex(args[1].toStdString());
    if (field < 0)
        return fail(QStringLiteral("no field %1").arg(args[1]));
    std::vector<std::pair<int, std::int64_t>> keys;
    for (const QString &key : args.mid(2, args.size() - 3)) {
        const int column = table.fieldIndex(key.section(QLatin1Char('='), 0, 0).toStdString());
        if (column < 0)
            return fail(QStringLiteral("no field %1").arg(key));
        keys.push_back({column, key.section(QLatin1Char('='), 1).toLongLong()});
    }
    for (auto &row : table.rows) {
        const bool match = std::all_of(keys.begin(), keys.end(), [&](const auto &key) {
            const auto *value = std::get_if<std::int64_t>(&row[std::size_t(key.first)]);
            return value && *value == key.second;
        });
        if (!match)
            continue;
        auto *blob = std::get_if<paradox::Bytes>(&row[std::size_t(field)]);
        if (!blob || blob->empty())
            return fail(QStringLiteral("the record has no blob"));
        if (how == QLatin1String("cut"))
            blob->resize(blob->size() / 2);
        else if (how == QLatin1String("garble"))
            garble(blob->data(), blob->data() + blob->size());
        else
            return fail(QStringLiteral("cut or garble, not %1").arg(how), 2);
        const paradox::EncodedTable encoded = paradox::encodeTable(table);
        const QFileInfo db(dbPath);
        QString mbPath = db.dir().filePath(db.completeBaseName() + QStringLiteral(".MB"));
        for (const QString &entry : db.dir().entryList(QDir::Files))
            if (entry.compare(db.completeBaseName() + QStringLiteral(".mb"), Qt::CaseInsensitive) ==
                0)
                mbPath = db.dir().filePath(entry);
        if (!writeFile(dbPath, encoded.db) || !writeFile(mbPath, encoded.mb))
            return fail(QStringLiteral("cannot write %1").arg(dbPath));
        return 0;
    }
    return fail(QStringLiteral("no such record in %1").arg(dbPath));
}

int damagePicture(const QStringList &args)
{
    if (args.size() != 3 || args[2] != QLatin1String("garble"))
        return fail(QStringLiteral("picture needs a library, an id and garble"), 2);
    QFile file(args[0]);
    if (!file.open(QIODevice::ReadWrite))
        return fail(QStringLiteral("cannot open %1").arg(args[0]));
    QByteArray bytes = file.readAll();
    const pe::ResourceImage image =
        pe::ResourceImage::parse(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const auto picture = image.rcData(args[1].toUInt());
    if (!picture || picture->empty())
        return fail(QStringLiteral("no picture %1").arg(args[1]));
    // The picture's bytes stand in the file as they are: garble them where they stand.
    const auto at = std::search(bytes.begin(), bytes.end(), picture->begin(), picture->end(),
                                [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
    if (at == bytes.end())
        return fail(QStringLiteral("picture %1 not found in the file").arg(args[1]));
    auto *first = reinterpret_cast<std::uint8_t *>(&*at);
    garble(first, first + std::min<std::size_t>(picture->size(), 64));
    file.seek(0);
    return file.write(bytes) == bytes.size() ? 0 : fail(QStringLiteral("cannot write"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return fail(QStringLiteral("blob|picture ..."), 2);
    const QString what = args.takeFirst();
    try {
        if (what == QLatin1String("blob"))
            return damageBlob(args);
        if (what == QLatin1String("picture"))
            return damagePicture(args);
    } catch (const std::exception &error) {
        return fail(QString::fromUtf8(error.what()));
    }
    return fail(QStringLiteral("blob|picture ..."), 2);
}
