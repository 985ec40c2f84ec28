#pragma once

// The messages of one of the program's catalogues (po/qt/*.ts), as the tests read them.
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

struct CatalogueMessage {
    QString context;
    QString source;
    bool numerus = false;
    QString type;             // "unfinished", "vanished", "obsolete" or empty for a finished one
    QStringList translations; // the plural forms, or the one translation
};

// Every message of the catalogue at `path` in its order; `failure` says why none or not all.
inline QList<CatalogueMessage> ReadCatalogue(const QString& path, QString* failure) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = QStringLiteral("cannot read ") + path;
        return {};
    }
    QList<CatalogueMessage> messages;
    QXmlStreamReader reader(&file);
    QString context;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (reader.name() == u"name") {
            context = reader.readElementText();
        } else if (reader.name() == u"message") {
            CatalogueMessage message;
            message.context = context;
            message.numerus = reader.attributes().value(QStringLiteral("numerus")) == u"yes";
            messages.append(message);
        } else if (reader.name() == u"source") {
            messages.last().source = reader.readElementText();
        } else if (reader.name() == u"translation") {
            messages.last().type = reader.attributes().value(QStringLiteral("type")).toString();
            if (!messages.last().numerus) {
                messages.last().translations << reader.readElementText();
            }
        } else if (reader.name() == u"numerusform") {
            messages.last().translations << reader.readElementText();
        }
    }
    if (reader.hasError()) {
        *failure = path + QStringLiteral(": ") + reader.errorString();
    }
    return messages;
}
