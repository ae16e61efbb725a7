/*
 * Small helpers that change the widgets handed to them and keep no state between calls. What they
 * do depends on the widgets' present state, so reading it before changing it matters.
 */
#include "wizardpages.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

void appendReportLine(QTextEdit *report, const QString &line)
{
    QScrollBar *bar = report->verticalScrollBar();
    // Read before the insertion, which can raise the maximum and make a view at the end look
    // scrolled up.
    const bool atEnd = bar->value() >= bar->maximum();
    QTextCursor cursor(report->document());
    cursor.movePosition(QTextCursor::End);
    // The first line fills the empty paragraph a new document already has.
    if (!report->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    if (atEnd)
        bar->setValue(bar->maximum());
}

QFont pageTitleFont(QFont font)
{
    // A font sized in pixels reports a point size of -1; 15 pixels become 23.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.5);
    else
        font.setPixelSize(qRound(font.pixelSize() * 1.5));
    font.setWeight(QFont::Bold);
    return font;
}

void showPageTitles(const QList<QLabel *> &titles, const QList<QLabel *> &numbers)
{
    // Needs at least one title. A second call would enlarge the font again.
    const QFont font = pageTitleFont(titles.first()->font());
    for (QLabel *title : titles) {
        title->setFont(font);
        title->setWordWrap(true);
    }
    for (QLabel *number : numbers)
        number->setFont(font);
}

void showPreviousPage(QStackedWidget *stack, QPushButton *next, const QString &nextText)
{
    const int page = stack->currentIndex();
    if (page > 0)
        stack->setCurrentIndex(page - 1);
    // Tests the page just left, not the one now shown.
    if (page == stack->count() - 1) {
        next->setEnabled(true);
        next->setText(nextText);
    }
}

void showRunEnd(bool succeeded, QPushButton *cancel, QPushButton *back, QPushButton *next,
                const QString &closeText)
{
    back->setEnabled(!succeeded);
    next->setEnabled(true);
    if (succeeded) {
        cancel->setEnabled(false);
        next->setText(closeText);
    }
}
