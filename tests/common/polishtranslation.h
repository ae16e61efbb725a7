#ifndef POLISHTRANSLATION_H
#define POLISHTRANSLATION_H

// One of the Polish translation files the build compiles (vexamanager_pl,
// vexashare3_pl, vexashare4_pl), installed for the lifetime of the object.
// Keep it as a member of the test object: QTEST_MAIN creates the application
// first. The test's CMake adds a dependency on vexa_translations.

#include <QCoreApplication>
#include <QTranslator>

class PolishTranslation
{
public:
    explicit PolishTranslation(const char *name)
        : m_path(QStringLiteral(VEXA_BINARY_DIR "/bin/translations/") + QLatin1String(name)
                 + QStringLiteral(".qm"))
    {
        m_installed
            = m_translator.load(m_path) && QCoreApplication::installTranslator(&m_translator);
    }
    ~PolishTranslation()
    {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
    }
    PolishTranslation(const PolishTranslation &) = delete;
    PolishTranslation &operator=(const PolishTranslation &) = delete;

    bool isInstalled() const { return m_installed; }
    // The .qm file, for the message of a failed check.
    QString path() const { return m_path; }

private:
    QString m_path;
    QTranslator m_translator;
    bool m_installed = false;
};

#endif // POLISHTRANSLATION_H
