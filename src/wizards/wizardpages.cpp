#include "wizardpages.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

void appendReportLine(QTextEdit *report, const QString &line)
{
    QScrollBar *bar = report->verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    QTextCursor cursor(report->document());
    cursor.movePosition(QTextCursor::End);
    if (!report->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    if (atEnd)
        bar->setValue(bar->maximum());
}

QFont pageTitleFont(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.5);
    else
        font.setPixelSize(qRound(font.pixelSize() * 1.5));
    font.setWeight(QFont::Bold);
    return font;
}
