#include "data/database.h"

#include "app/context.h"
#include "data/queries.h"
#include "support/error.h"

namespace natalis {

// Placeholder until the mdbtools session lands.
class CollectionDatabase::Impl {
public:
    QString fileName;
};

CollectionDatabase::CollectionDatabase() : m_impl(std::make_unique<Impl>()) {}
CollectionDatabase::~CollectionDatabase() = default;

bool CollectionDatabase::OpenDatabase(Context& ctx, const QString& DBname) {
    ctx.FailStartup(QStringLiteral("TDM.OpenDatabase"), QStringLiteral("Error: not built yet"),
                    QStringLiteral("Unrecognized database format."));
    (void)DBname;
    return false;
}

bool CollectionDatabase::CloseDatabase(Context& ctx) {
    ctx.WriteToLog(QStringLiteral("TDM.CloseDatabase"), QStringLiteral("Database is now closed"));
    return true;
}

bool CollectionDatabase::IsOpen() const { return false; }
QString CollectionDatabase::FileName() const { return m_impl->fileName; }

} // namespace natalis
