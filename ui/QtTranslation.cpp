#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "i18n/Language.h"

namespace qv {
namespace {
std::unique_ptr<QTranslator> installed;
QString wantedName;  // what the language asked for last, found or not

// A plain file name: the language file is the user's to edit.
bool plainName(const QString& name) {
    if (name.isEmpty() || name.size() > 64) return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-') return false;
    return true;
}
}  // namespace

void followQtTranslation(const Language& lang) {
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
