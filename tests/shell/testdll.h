// Builds resource-only DLLs with the mingw binutils (windres and ld), a writer independent of
// the reader under test. The tools come from the PATH; their absence is a failure, not a skip.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

struct TestDllSpec
{
    QMap<int, QByteArray> rcData; // id -> bytes
    QMap<int, QString> strings;   // id -> text (written as UTF-8, read by windres as 65001)
    bool pe32 = false;            // pe-i386 instead of pe-x86-64
};

// Writes the DLL as `dir`/`name`; returns the path, or an empty string with `error` set.
QString buildTestDll(const QString &dir, const QString &name, const TestDllSpec &spec,
                     QString *error);
