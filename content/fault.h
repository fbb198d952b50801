// What went wrong and with which file, carried by the errors a user may see. The exception's
// own text stays the technical English one (for the logs and the command line); the shell
// words the fault in the interface language from these fields.
#pragma once

#include <QString>
#include <stdexcept>
#include <string>

struct Fault
{
    enum class Kind
    {
        Other,              // only the exception's text says what happened
        AliasNotRegistered, // detail: the alias name
        AliasRegistryUnreadable,
        TableMissing,
        TableUnreadable,
        TableNotWritable,
        PictureDamaged, // a picture that does not decode; `site` says which
        FileNotWritable,
    };
    // Where a damaged picture was read from.
    enum class Site
    {
        None,
        LibraryPicture, // first: the picture id
        HalfPage,       // first: page, second: half
        Translation,    // first: surah, second: ayah
    };

    // A fault of `kind` with its file and detail.
    static Fault of(Kind kind, QString file, QString detail = {})
    {
        Fault fault;
        fault.kind = kind;
        fault.file = std::move(file);
        fault.detail = std::move(detail);
        return fault;
    }

    Kind kind = Kind::Other;
    QString file; // as the user would look for it: absolute, native separators
    QString detail;
    Site site = Site::None;
    int first = 0;
    int second = 0;
};

class FaultError : public std::runtime_error
{
public:
    explicit FaultError(const std::string &what, Fault fault = {})
        : std::runtime_error(what), m_fault(std::move(fault))
    {}
    explicit FaultError(const QString &what, Fault fault = {})
        : FaultError(what.toStdString(), std::move(fault))
    {}
    explicit FaultError(const char *what, Fault fault = {})
        : FaultError(std::string(what), std::move(fault))
    {}

    const Fault &fault() const { return m_fault; }

private:
    Fault m_fault;
};

// The fault an exception carries; an empty one (kind Other) for any other exception.
inline Fault faultOf(const std::exception &error)
{
    if (const auto *located = dynamic_cast<const FaultError *>(&error))
        return located->fault();
    return {};
}
