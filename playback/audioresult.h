// Result codes of the sound device's operations; 0 is success. A device gives the technical
// text of a code through AudioDevice::errorText(), the shell words it for the user.
#pragma once

#include <QtGlobal>

namespace audioresult {
enum : quint32
{
    Ok = 0,
    NotOpen = 1,
    FileNotFound = 2,
    NameTooLong = 3,
    NoOutput = 4,
    CannotLoad = 5,
    LoadTimeout = 6,
    PlaybackFailed = 7,
};
} // namespace audioresult
