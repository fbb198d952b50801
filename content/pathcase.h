// Paths of a folder copied from Windows: backslashes and names in any letter case.
#pragma once

#include <QString>

// Resolves `relative` (components separated by '/' or '\\') below `base`. Each component is
// taken as it is when it exists, and otherwise matched without regard to letter case among
// the entries of its folder. Returns the path found, or `base + "/" + relative` with '/'
// separators when some component does not exist, so the caller's error names the expected file.
QString findPathNoCase(const QString &base, const QString &relative);

// An absolute path, each component found as findPathNoCase finds it (from the root); the path
// as given, with '/' separators, when some component does not exist. A relative path is
// resolved below the current directory.
QString findAbsolutePathNoCase(const QString &path);
