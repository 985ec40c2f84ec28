#include "app/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

// Where the build puts the program's catalogues, "zorvik_<language>.qm".
const QString kCatalogueDir = QStringLiteral(":/i18n");
const QString kCatalogueName = QStringLiteral("zorvik_");

// Qt reads the layout direction from this text of its own. The program's catalogue carries it
// too, so that a right-to-left language lays out right to left even without Qt's catalogues.
//: Translate this to "RTL" in a language written right to left, else to "LTR".
[[maybe_unused]] constexpr const char* kLayoutDirection =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

QString CataloguePath(const QString& language) {
    return kCatalogueDir + u'/' + kCatalogueName + language + QStringLiteral(".qm");
}

bool IsEnglish(const QString& language) {
    return language == u"en" || language.startsWith(u"en_") || language == u"C";
}

QString& InstalledLanguage() {
    static QString language;
    return language;
}

} // namespace

namespace Translations {

QString Choose(const QStringList& uiLanguages) {
    for (QString language : uiLanguages) {
        language.replace(u'-', u'_');
        // "de_AT", then "de"; scripts and regions beyond are tried whole only.
        QStringList candidates{language};
        if (const qsizetype cut = language.indexOf(u'_'); cut > 0) {
            candidates << language.left(cut);
        }
        for (const QString& candidate : candidates) {
            if (IsEnglish(candidate)) {
                return QString();
            }
            if (QFile::exists(CataloguePath(candidate))) {
                return candidate;
            }
        }
    }
    return QString();
}

bool Install(const QString& language) {
    // The catalogues installed before give way.
    static std::vector<std::unique_ptr<QTranslator>> installed;
    InstalledLanguage().clear();
    for (const std::unique_ptr<QTranslator>& translator : installed) {
        QCoreApplication::removeTranslator(translator.get());
    }
    installed.clear();
    auto own = std::make_unique<QTranslator>();
    if (language.isEmpty() || !own->load(CataloguePath(language))) {
        return false;
    }
    // Qt's first, so that the program's own, searched first, has the last word.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        installed.push_back(std::move(qt));
    }
    QCoreApplication::installTranslator(own.get());
    installed.push_back(std::move(own));
    InstalledLanguage() = language;
    return true;
}

QString Current() {
    return InstalledLanguage();
}

QString HelpPageName(const QString& language) {
    return language.isEmpty() ? QStringLiteral("help.htm")
                              : QStringLiteral("help.%1.htm").arg(language);
}

void InstallForPlayer() {
    Install(Choose(QLocale().uiLanguages()));
}

} // namespace Translations
