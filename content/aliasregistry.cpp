#include "aliasregistry.h"
// Placeholder until the registry lands.
QString AliasRegistry::defaultFile() { return {}; }
AliasRegistry::AliasRegistry(QString file) : m_file(std::move(file)) {}
void AliasRegistry::load() { throw AliasError("the alias registry is not built yet"); }
std::optional<DatabaseAlias> AliasRegistry::find(const QString &) const { return std::nullopt; }
bool AliasRegistry::remove(const QString &) { return false; }
void AliasRegistry::add(const DatabaseAlias &) {}
void AliasRegistry::save() const { throw AliasError("the alias registry is not built yet"); }
QString AliasRegistry::folderOf(const QString &) { throw AliasError("the alias registry is not built yet"); }
