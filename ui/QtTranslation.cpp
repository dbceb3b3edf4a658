#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "i18n/Language.h"
#include "i18n/LocaleNumbers.h"

namespace qv {
namespace {
std::unique_ptr<QTranslator> installed;
QString wantedName;  // what the language asked for last, found or not

// A plain file name: the language file is the user's to edit.
bool plainName(const QString& name) {
    // Neither a dot nor a slash passes the checks, so the name cannot point outside Qt's
    // translations folder.
    if (name.isEmpty() || name.size() > 64) return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-') return false;
    return true;
}
}  // namespace

// Dates, numbers and the file types that Qt's dialogs name follow the locale
// the language file names; a file that names none leaves the system's.
static void followLocale(const Language& lang) {
    static QString applied;
    const QString name = QString::fromStdString(languageLocale(lang));
    if (name == applied) return;
    applied = name;
    QLocale::setDefault(name.isEmpty() ? QLocale::system() : QLocale(name));
}

void followQtTranslation(const Language& lang) {
    followLocale(lang);
    const std::string text = lang.Text("QtTranslation");
    QString name = text == UnknownText ? QString() : QString::fromStdString(text).trimmed();
    if (!plainName(name)) name.clear();
    if (name == wantedName) return;
    wantedName = name;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (name.isEmpty()) return;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    QCoreApplication::installTranslator(t.get());
    installed = std::move(t);
}

}  // namespace qv
