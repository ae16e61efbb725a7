#ifndef BROWSERANSWERS_H
#define BROWSERANSWERS_H

// Answers for the File browser's own dialogs: a row of the signal list, a
// button of a box with texts of its own, and a Cancel pressed in the middle
// of a long job.

#include "dialoganswers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace BrowserAnswers {

// Picks a row of the signal list and presses OK.
inline DialogAnswers::Answer chooseRow(int row)
{
    return [row](DialogSeam::Request &r) -> QVariant {
        auto *list = r.dialog ? r.dialog->findChild<QTreeWidget *>(QStringLiteral("list")) : nullptr;
        if (!list || !list->topLevelItem(row))
            return int(QDialog::Rejected);
        list->setCurrentItem(list->topLevelItem(row));
        return int(QDialog::Accepted);
    };
}

// The rows and texts of a signal list, read when the dialog is asked.
struct ListSeen
{
    QString command;
    QString dataFile;
    QStringList header;
    QStringList rows;
};

inline DialogAnswers::Answer inspectList(ListSeen *seen, DialogAnswers::Answer then)
{
    return [seen, then](DialogSeam::Request &r) -> QVariant {
        if (auto *label = r.dialog->findChild<QLabel *>(QStringLiteral("labelCommand")))
            seen->command = label->text();
        if (auto *label = r.dialog->findChild<QLabel *>(QStringLiteral("labelFile")))
            seen->dataFile = label->text();
        if (auto *list = r.dialog->findChild<QTreeWidget *>(QStringLiteral("list"))) {
            for (int c = 0; c < list->columnCount(); ++c)
                seen->header << list->headerItem()->text(c);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                seen->rows << list->topLevelItem(i)->text(0);
        }
        return then(r);
    };
}

// Presses the button of a message box that carries this text; an empty text
// closes the box with its escape button.
inline DialogAnswers::Answer pressButton(const QString &text, QString *question = nullptr,
                                         QStringList *buttons = nullptr)
{
    return [text, question, buttons](DialogSeam::Request &r) -> QVariant {
        auto *box = qobject_cast<QMessageBox *>(r.dialog);
        if (!box)
            return QVariant();
        if (question)
            *question = box->text();
        if (buttons) {
            for (QAbstractButton *b : box->buttons())
                *buttons << b->text();
            *buttons << QStringLiteral("default: ") + (box->defaultButton() ? box->defaultButton()->text() : QString());
            *buttons << QStringLiteral("escape: ") + (box->escapeButton() ? box->escapeButton()->text() : QString());
        }
        for (QAbstractButton *b : box->buttons()) {
            if (!text.isEmpty() && b->text() == text) {
                b->click();
                return box->result();
            }
        }
        // Closed: the way a user closes a box, which presses its escape button.
        if (QAbstractButton *escape = box->escapeButton())
            escape->click();
        else
            box->reject();
        return box->result();
    };
}

// The texts of the message boxes asked; a box not captioned with the File
// browser's title, or whose text may be read as markup, is marked.
inline QStringList shownMessages(const DialogAnswers &dialogs)
{
    QStringList out;
    for (const DialogSeam::Request &r : dialogs.requests()) {
        if (r.kind == DialogSeam::Request::Message) {
            out << r.text;
            if (r.textFormat != Qt::PlainText || !r.title.startsWith(QLatin1String("File browser")))
                out << QStringLiteral("(not plain, or another caption)");
        }
    }
    return out;
}

// The files of a folder, hidden ones (half-written outputs) included.
inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The rows of a table of answers to the question before a file is replaced.
inline void addOverwriteRows()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes") << "Yes, continue" << true;
    QTest::newRow("no") << "No, cancel" << false;
    QTest::newRow("closed") << "" << false;
}

// Answers the question before a file is replaced and keeps what it asked.
struct OverwriteQuestion
{
    QString text;
    QStringList buttons;

    DialogAnswers::Answer press(const QString &button)
    {
        return pressButton(button, &text, &buttons);
    }
    // Asked about path, "No, cancel" the default and the escape answer.
    bool isAbout(const QString &path) const
    {
        return text == "The file " + path + " already exists!\nWould you like to overwrite it?"
            && buttons
            == QStringList{"Yes, continue", "No, cancel", "default: No, cancel",
                           "escape: No, cancel"};
    }
};

// Presses Cancel in the window's progress dialog once it has reached `value`.
class CancelProgress
{
public:
    CancelProgress(QWidget *window, int value)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, window, value] {
            auto *progress = window->findChild<QProgressDialog *>();
            if (progress && progress->value() >= value && !progress->wasCanceled()) {
                progress->cancel();
                m_cancelled = true;
            }
        });
        m_timer.start();
    }
    bool cancelled() const { return m_cancelled; }

private:
    QTimer m_timer;
    bool m_cancelled = false;
};

} // namespace BrowserAnswers

#endif // BROWSERANSWERS_H
