/*
 * Checks how a window's print button treats a given page size. printOnPage() queues the dialog
 * answers, clicks the button and looks at what reached the PDF file or the fake queue. Where a
 * refusal is expected, it also reads the page size suggested in the message and prints again on
 * that. The result is an empty string on success, otherwise what went wrong; addPageRows()
 * supplies the sizes for a data-driven test.
 */
#include "pageprints.h"

#include "dialoganswers.h"
#include "fakeprintqueue.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QPageSize>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The pages of a PDF file; -1 where there is none.
int pdfPages(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // The line end belongs to the pattern: without it the page tree's "/Type /Pages" would be
    // counted too.
    return bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r");
}

} // namespace

QString printOnPage(QAbstractButton *print, const QSizeF &mm, bool toQueue, bool refused)
{
    QTemporaryDir dir;
    FakePrintQueue queue;
    DialogAnswers dialogs;
    const QString pdf = toQueue ? QString() : dir.filePath(QStringLiteral("print.pdf"));
    // Reads the current count at each call, so it serves both before and after the second click. A
    // missing PDF counts as no pages.
    const auto printed
        = [&] { return toQueue ? queue.submitted().size() : qMax(0, pdfPages(pdf)); };
    // The answers must be waiting before the click, because the dialogs open while click() runs.
    dialogs.push(DialogAnswers::printTo(pdf, QPageSize(mm, QPageSize::Millimeter)));
    dialogs.push(QStringLiteral("info"));
    print->click();
    if (!refused) {
        if (printed() != 1 || !dialogs.messages().isEmpty())
            return QStringLiteral("not printed: %1").arg(dialogs.messages().join(' '));
        return QString();
    }
    const QList<DialogSeam::Request> &asked = dialogs.requests();
    QSize page, needed;
    bool turned = false;
    // The two answered requests must be followed by exactly one more, the warning; pageRefusal()
    // takes the sizes and the orientation from its text.
    if (asked.size() != 3 || asked.last().icon != QMessageBox::Warning
        || !DialogAnswers::pageRefusal(asked.last().text, &page, &needed, &turned))
        return QStringLiteral("not refused: %1").arg(dialogs.messages().join(' '));
    // Not even an empty file may be left in the folder, which the page count alone would not tell.
    if (printed() != 0 || !QDir(dir.path()).entryList(QDir::Files).isEmpty())
        return QStringLiteral("refused, yet printed");
    // The page as it was typed, turned landscape as the window presets it,
    // and a larger one that holds them.
    if (!turned || page != mm.toSize() || needed.width() < page.width()
        || needed.height() < page.height() || needed == page)
        return QStringLiteral("said %1").arg(asked.last().text);
    // Typed as named, the dialog left as the window preset it.
    dialogs.push(DialogAnswers::printTo(pdf, QPageSize(QSizeF(needed), QPageSize::Millimeter)));
    dialogs.push(QStringLiteral("info"));
    print->click();
    // One message is expected here because the list still holds the earlier refusal; a second
    // would mean that the suggested page was refused as well.
    if (printed() != 1 || dialogs.messages().size() != 1)
        return QStringLiteral("the page it named, %1 x %2 mm, did not print: %3")
            .arg(needed.width())
            .arg(needed.height())
            .arg(dialogs.messages().join(' '));
    return QString();
}

void addPageRows()
{
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<bool>("toQueue");
    QTest::addColumn<bool>("refused");
    // The same small page goes to a file and to a printer, as both routes must refuse it.
    QTest::newRow("40 x 40 mm") << QSizeF(40, 40) << false << true;
    QTest::newRow("40 x 40 mm, to a printer") << QSizeF(40, 40) << true << true;
    QTest::newRow("62 x 29 mm") << QSizeF(62, 29) << false << true;
    // The only size here that is expected to print at the first attempt.
    QTest::newRow("A6") << QSizeF(105, 148) << false << false;
    // Their titles would not be whole across these.
    QTest::newRow("A7") << QSizeF(74, 105) << false << true;
    QTest::newRow("A8") << QSizeF(52, 74) << false << true;
}
