#include "support/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace natalis {

namespace {

// What the last call installed, removed by the next one.
std::vector<std::unique_ptr<QTranslator>>& installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

// English's plural forms, whichever language is installed.
QTranslator& english() {
    static QTranslator translator;
    return translator;
}

void install(const QString& file) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
        return;
    QCoreApplication::installTranslator(translator.get());
    installed().push_back(std::move(translator));
}

// The file of `language` in `folder`: "de_AT" is `name`_de_AT.qm, else `name`_de.qm; empty
// when neither is there.
QString fileFor(const QString& name, QString language, const QString& folder) {
    for (;;) {
        const QString file =
            folder + QLatin1Char('/') + name + QLatin1Char('_') + language + QStringLiteral(".qm");
        if (QFileInfo(file).isFile())
            return file;
        const qsizetype cut = language.lastIndexOf(QLatin1Char('_'));
        if (cut <= 0)
            return QString();
        language.truncate(cut);
    }
}

// English's plural forms: the folder's file, else the program's own.
QString englishFor(const QString& name, const QString& folder) {
    const QString file = fileFor(name, QStringLiteral("en"), folder);
    return file.isEmpty()
               ? QStringLiteral(":/natalis/translations/") + name + QStringLiteral("_en.qm")
               : file;
}

} // namespace

QString InstallTranslations(const QString& folder, const QStringList& languages,
                            const QString& name) {
    for (auto& translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
    QLocale::setDefault(QLocale::system());
    const QString englishFile = englishFor(name, folder);
    static_cast<void>(english().load(englishFile)); // without it, the source texts as they are

    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (QString language : languages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString file = language.isEmpty() ? QString() : fileFor(name, language, folder);
        if (file.isEmpty())
            continue;
        install(file);
        if (const QString qt = fileFor(QStringLiteral("qtbase"), language, qtFolder); !qt.isEmpty())
            install(qt);
        // English keeps the system's dates, as it always has. The system locale's own language
        // follows LANGUAGE too, but not its month and day names: the default locale gives them.
        if (const QLocale locale(language); locale.language() != QLocale::English)
            QLocale::setDefault(locale);
        return language;
    }
    // English is the source language: only its plural forms need a file.
    install(englishFile);
    return QStringLiteral("en");
}

QString EnglishText(const char* context, const char* source, const char* disambiguation, int n) {
    QString text = english().translate(context, source, disambiguation, n);
    if (text.isEmpty())
        text = QString::fromUtf8(source);
    if (n >= 0)
        text.replace(QStringLiteral("%n"), QString::number(n));
    return text;
}

QString InstallTranslations(const QString& folder) {
    return InstallTranslations(folder, QLocale::system().uiLanguages());
}

} // namespace natalis
