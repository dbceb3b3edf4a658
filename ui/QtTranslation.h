#pragma once
// Qt's own words (those of its file dialog and standard buttons) in the
// language of the program's language file, which names Qt's translation.

#include <QString>

namespace qv {

class Language;

// Installs the Qt translation the language names (its "QtTranslation" text,
// such as "qtbase_ru") from Qt's translations folder, in place of the one
// installed before; a language that names none, or names one that is not
// there, leaves Qt's English. The locale the language names (its "Locale")
// becomes Qt's default locale. Cheap when the names are unchanged.
void followQtTranslation(const Language& lang);

}  // namespace qv
