/*
 * Installs Qt's own Spanish strings (qtbase_es), looking first in Qt's translations path and then
 * in a "translations" folder beside the executable. The first file that loads is installed. When
 * none loads, the translator is deleted and the result is false.
 */
#include "platform/ui/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool QtTranslation::installSpanish(QCoreApplication& application) {
    // Parented to the application, so an installed translator lives as long as the application
    // does.
    auto* translator = new QTranslator(&application);
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))})
        if (translator->load(QStringLiteral("qtbase_es"), folder))
            return QCoreApplication::installTranslator(translator);
    delete translator;
    return false;
}

} // namespace ui
