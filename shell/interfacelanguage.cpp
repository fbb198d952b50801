#include "shell/interfacelanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

InterfaceLanguage interfaceLang = InterfaceLanguage::Unchosen;

namespace {

std::unique_ptr<QTranslator> qtTranslator;
InterfaceLanguage qtLanguage = InterfaceLanguage::Unchosen;

} // namespace

void useQtTranslations(InterfaceLanguage language)
{
    if (language != InterfaceLanguage::Arabic && language != InterfaceLanguage::Russian)
        return;
    if (language == qtLanguage || qtLanguage == InterfaceLanguage::Russian)
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString name = language == InterfaceLanguage::Russian ? QStringLiteral("qtbase_ru")
                                                                : QStringLiteral("qtbase_ar");
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    resetQtTranslations();
    QCoreApplication::installTranslator(translator.get());
    qtTranslator = std::move(translator);
    qtLanguage = language;
}

InterfaceLanguage qtTranslationsLanguage()
{
    return qtLanguage;
}

void resetQtTranslations()
{
    if (qtTranslator)
        QCoreApplication::removeTranslator(qtTranslator.get());
    qtTranslator.reset();
    qtLanguage = InterfaceLanguage::Unchosen;
}
