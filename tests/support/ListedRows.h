#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

// The rows of the list in `window` (the high-score table), as name and score texts.
using Rows = QList<QPair<QString, QString>>;

inline Rows ListedRows(QWidget* window) {
    Rows rows;
    if (auto* list = window ? window->findChild<QTreeWidget*>() : nullptr) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            rows << qMakePair(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
        }
    }
    return rows;
}
