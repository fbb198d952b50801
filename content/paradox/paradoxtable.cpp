#include "paradoxtable.h"
// Placeholder until the table reader lands.
namespace paradox {
int Table::fieldIndex(std::string_view) const { return -1; }
Table parseTable(std::span<const std::uint8_t>, std::span<const std::uint8_t>, const std::string &dbName, const std::string &) { throw Error(dbName + ": the table reader is not built yet"); }
Table readTable(const std::string &dbPath) { throw Error(dbPath + ": the table reader is not built yet"); }
EncodedTable encodeTable(const Table &) { throw Error("the table writer is not built yet"); }
}
