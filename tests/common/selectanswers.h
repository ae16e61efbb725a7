#ifndef SELECTANSWERS_H
#define SELECTANSWERS_H

// The answer of a SelectSignal dialog (the Select saccades list, ...): the
// rows of the given ids selected, then accepted. Header only: the dialog
// lives in vexadialogs, which the test support library does not link; the
// tests that use it link it through their module.

#include "dialoganswers.h"
#include "selectsignal.h"

#include <QSet>
#include <QTreeWidget>

// header and rows, when given, get the column heads and each row's cells
// joined by tabs, in the dialog's order.
inline DialogAnswers::Answer chooseRows(const QList<int> &ids, QStringList *header = nullptr,
                                        QStringList *rows = nullptr)
{
    const QSet<int> chosen(ids.cbegin(), ids.cend());
    return [chosen, header, rows](DialogSeam::Request &r) {
        auto *tree = r.dialog->findChild<QTreeWidget *>();
        if (header) {
            for (int c = 0; c < tree->columnCount(); ++c)
                *header << tree->headerItem()->text(c);
        }
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = tree->topLevelItem(i);
            if (rows) {
                QStringList cells;
                for (int c = 0; c < tree->columnCount(); ++c)
                    cells << item->text(c);
                *rows << cells.join(QLatin1Char('\t'));
            }
            item->setSelected(chosen.contains(item->data(0, SelectSignalItem::IdRole).toInt()));
        }
        return QVariant(int(QDialog::Accepted));
    };
}

#endif // SELECTANSWERS_H
