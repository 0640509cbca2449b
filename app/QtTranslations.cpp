/*
 * Picks the language for Qt's own texts and gives the running application a translator for it, so
 * the application object must exist first.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kardyl {

QLocale qtTextsLocale(const QLocale& locale) {
  if (locale.language() == QLocale::Belarusian) return QLocale(QLocale::Russian, QLocale::Russia);
  return locale;
}

bool installQtTranslations(const QLocale& locale) {
  // Owned by the application, which keeps it installed until it ends.
  auto* translator = new QTranslator(QCoreApplication::instance());
  // Less specific names are tried too: de_AT can be served by qtbase_de.
  if (!translator->load(qtTextsLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace kardyl
