#pragma once

// The program's texts in one language for the life of the object: a shipped language's
// catalogues as the program installs them, or a pseudo-translation of the build tree's
// (ZORVIK_PSEUDO_DIR, "en_XA" long, "ar_XB" right to left). English, the texts' own, when
// `language` is empty. Needs the application object.
#include "app/Translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTranslator>
#include <memory>

class CScopedLanguage {
public:
    explicit CScopedLanguage(const QString& language) {
        if (language.contains(QStringLiteral("_X"))) {
            m_pseudo = std::make_unique<QTranslator>();
            m_loaded = m_pseudo->load(QStringLiteral("%1/zorvik_%2.qm")
                                          .arg(QString::fromUtf8(ZORVIK_PSEUDO_DIR), language));
            m_loaded = m_loaded && QCoreApplication::installTranslator(m_pseudo.get());
        } else {
            m_loaded = Translations::Install(language) || language.isEmpty();
        }
    }
    ~CScopedLanguage() {
        if (m_pseudo) {
            QCoreApplication::removeTranslator(m_pseudo.get());
        }
        Translations::Install(QString());
    }
    CScopedLanguage(const CScopedLanguage&) = delete;
    CScopedLanguage& operator=(const CScopedLanguage&) = delete;

    // Whether the language's catalogue was there.
    bool Loaded() const { return m_loaded; }

private:
    std::unique_ptr<QTranslator> m_pseudo;
    bool m_loaded = false;
};
