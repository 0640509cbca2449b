#pragma once
// Qt's own texts (file dialog, context menus, message-box buttons) in the user's language.
#include <QLocale>

namespace kardyl {

// The language whose Qt texts suit `locale`: Qt has no Belarusian, so Belarusian users get
// Russian.
QLocale qtTextsLocale(const QLocale& locale);

// Loads and installs Qt's translations for `locale` into the running application. False when
// there are none for that language (the English texts stay).
bool installQtTranslations(const QLocale& locale);

}  // namespace kardyl
