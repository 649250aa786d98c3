#include "data/connection.h"

#include "app/context.h"
#include "data/dataserver.h"
#include "support/fileversion.h"

#include <QFileInfo>

namespace natalis {

QString HostProductName(const Context& ctx) {
    return ctx.APPinformation.IsVideoVariant() ? QStringLiteral("Vidarch")
                                               : QStringLiteral("Sonarch");
}

QString DataServerName(const Context& ctx) {
    return HostProductName(ctx) + QStringLiteral(".Dataserver");
}

QString ReadTemplateFolder(Context& ctx) {
    QString folder = ctx.dataServer->TemplateFolder();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool ConnectToDataServer(Context& ctx, int How) {
    Q_UNUSED(How); // the program always asks for a running host first, then a new one
    const QString proName = QStringLiteral("TDM.ConnectToDataServer");
    HostInformation& host = ctx.SNXinformation;
    const QString product = HostProductName(ctx);
    const QString service = DataServerName(ctx);

    auto fail = [&](const QString& text1, const QString& text2) {
        ctx.FailStartup(proName, text1, text2);
        return false;
    };
    auto versionTooOld = [&] {
        return fail(QStringLiteral("Your ") + product + QStringLiteral(" version (") +
                        host.Version + QStringLiteral(") is not compatible with ") +
                        ctx.APPinformation.Name,
                    QStringLiteral("Required version is min. ") +
                        FormatVersion(host.ReqVersion, 2) + QLatin1Char(')'));
    };
    if (!ctx.dataServer)
        return fail(QStringLiteral("Cannot connect to new instance of ") + service +
                        QLatin1Char('!'),
                    QStringLiteral("Error: there is no data server component."));

    // A running host is checked by its executable, before anything is asked of it.
    bool versionKnown = false;
    if (host.Running) {
        try {
            host.Version = FileVersionText(host.FullPathname);
            host.VersionN = VersionToNumber(host.Version);
            versionKnown = true;
        } catch (const Error& e) {
            // Not fatal: the data server reports its version once connected.
            ctx.WriteToLog(proName, QStringLiteral("No version information in ") +
                                        host.FullPathname + QStringLiteral(": ") + e.message());
        }
        if (versionKnown && host.VersionN < host.ReqVersion)
            return versionTooOld();
    }

    try {
        ctx.dataServer->ConnectToRunning();
        host.Status = QStringLiteral("Connected to RunningInstance");
        ctx.WriteToLog(proName, host.Status);
    } catch (const Error&) {
        // Not reported: a new instance is tried instead.
        try {
            ctx.dataServer->ConnectToNew();
            host.NewInstance = true;
            host.Status = QStringLiteral("Connected to NewInstance");
            ctx.WriteToLog(proName, host.Status);
        } catch (const Error& e) {
            return fail(QStringLiteral("Cannot connect to new instance of ") + service +
                            QLatin1Char('!'),
                        QStringLiteral("Error: ") + e.message());
        }
    }

    // Whatever the data server refuses from here on ends the connection like a failed attach.
    try {
        if (!versionKnown) {
            host.Version = ctx.dataServer->Version();
            host.VersionN = VersionToNumber(host.Version);
            ctx.WriteToLog(proName, QStringLiteral("Version: ") + host.Version);
            if (host.VersionN < host.ReqVersion)
                return versionTooOld();
        }

        host.DBname = ctx.dataServer->Database();
        host.Dir = host.DBname.isEmpty() ? QString() : QFileInfo(host.DBname).path();
        ctx.WriteToLog(proName, QStringLiteral("Database=") + host.DBname);

        host.TemplateFolder = ReadTemplateFolder(ctx);
        ctx.WriteToLog(proName, QStringLiteral("TemplateFolder=") + host.TemplateFolder);

        ctx.dataServer->SetExtractImages(true);
        ctx.dataServer->SetUseExternalImageFilename(true);
        ctx.dataServer->SetImageFileAutoDelete(true);

        ctx.dataServer->SetTempFolder(ctx.APPinformation.TmpServerDir);
        ctx.WriteToLog(proName, QStringLiteral("TempFolder=") + ctx.dataServer->TempFolder());
    } catch (const Error& e) {
        return fail(QStringLiteral("Cannot connect to ") + service + QLatin1Char('!'),
                    QStringLiteral("Error: ") + e.message());
    }
    return true;
}

} // namespace natalis
