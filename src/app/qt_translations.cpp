/*
 * Loads Qt's own Czech base texts from Qt's translations folder into a translator, whatever the
 * system locale is.
 */
#include "app/qt_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace arvelo::app {

bool NacistCeskePrekladyQt(QTranslator& translator) {
    return translator.load(QLocale(QLocale::Czech, QLocale::Czechia), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace arvelo::app
