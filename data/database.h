#pragma once

#include "data/recordset.h"

#include <QString>

#include <memory>

namespace natalis {

struct Context;

// The collection database (a Jet .mdb file), opened for reading only: the host may have it open.
class CollectionDatabase {
public:
    CollectionDatabase();
    ~CollectionDatabase();
    CollectionDatabase(const CollectionDatabase&) = delete;
    CollectionDatabase& operator=(const CollectionDatabase&) = delete;

    // On false, ctx.StartupErrorText1/2 hold the reason. Sets ctx.APPinformation.JetVersion.
    bool OpenDatabase(Context& ctx, const QString& DBname);
    bool CloseDatabase(Context& ctx);
    bool IsOpen() const;
    QString FileName() const;

    class Impl;
    Impl& impl() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace natalis
