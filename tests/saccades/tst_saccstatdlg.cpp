/*
 * Drives a SaccStatDlg without a user: each test fills the dialog with fixed saccades and file
 * names, queues replies in a DialogAnswers object, clicks Copy or Export, then checks the
 * clipboard or the file and the list of questions asked. Replies are used up in the order they
 * were pushed, so the pushes spell out the expected order of questions and must come before the
 * click. Expected sheets come from SaccStatistics itself, so these tests check how the dialog uses
 * that module, while its figures and layout are checked in tst_saccstatistics.cpp. The clipboard
 * and the default locale are shared by the whole process and are reset around each test.
 */
#include "dialoganswers.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "saccadelists.h"
#include "saccstatdlg.h"
#include "saccstatistics.h"
#include "separatordlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// The saccade statistics sheet dialog: its form, the table it fills, Copy
// and Export, answered through the dialog seam.
class TestSaccStatDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void form();
    void table_data();
    void table();
    void emptyListLeavesTableEmpty();
    void copy_data();
    void copy();
    void separatorAskedOnce();
    void separatorCancelled();
    void separatorOfTheSheetAskedAgain_data();
    void separatorOfTheSheetAskedAgain();
    void exportFile_data();
    void exportFile();
    void exportCancelled();
    void exportCannotOpen();
    void exportWriteFailureKeepsOlderFile();
    void exportNeverReplacesItsInputs();

private:
    // Shared by the tests that use it and kept until the test object goes. separatorCancelled()
    // expects no sheet.txt here, while the exporting rows of separatorOfTheSheetAskedAgain() leave
    // one behind. Qt Test runs the slots in the order they are declared, so separatorCancelled()
    // has to stay declared first.
    QTemporaryDir m_dir;
};

namespace {

// The numbers are duration and fixation in samples, amplitude and peak velocity. At 1000 Hz a
// sample is one millisecond, so the mean duration is (20 + 30 + 40) / 3 = 30 ms.
const QVector<VexaSaccade> monocular {singleSaccade({20, 0, 4.0, 200.0}),
                                      singleSaccade({30, 150, -6.0, 400.0}),
                                      singleSaccade({40, 300, 2.5, 300.0})};
// Left eye first, then right eye, in each pair.
const QVector<VexaSaccade> binocular {
    binocularSaccade({20, 100, 3.0, 150.0}, {22, 110, 3.2, 160.0}),
    binocularSaccade({40, 300, -5.0, 250.0}, {38, 290, -4.8, 240.0})};

const QString textFilter = QStringLiteral("Text file (*.txt)");
const QString anyFilter = QStringLiteral("Any file (*)");

// The separator dialog's answer: a choice of its radio buttons.
DialogAnswers::Answer chooseSeparator(const char *radio)
{
    // The lambda keeps the bare pointer, so pass a string literal or something else that outlives
    // the queued answer. The result of findChild() is used unchecked: the name must be that of a
    // radio button in the dialog asked.
    return [radio](DialogSeam::Request &r) {
        r.dialog->findChild<QRadioButton *>(QLatin1String(radio))->setChecked(true);
        return QVariant(int(QDialog::Accepted));
    };
}

// The text the sheet of these saccades gives.
QString expectedText(const QVector<VexaSaccade> &saccades, bool binocularList, double rate,
                     const QString &saccFile, const QString &sigFile, const QString &separator)
{
    // The figures are formatted in the default locale of the moment, so a test must set its locale
    // before calling this as well as before filling the dialog.
    return SaccStatistics::text(SaccStatistics::sheet(saccades, binocularList, rate).cellTexts(),
                                saccFile, sigFile, separator);
}

} // namespace

// Gives the clipboard a known text, by which separatorCancelled() can tell that a cancelled Copy
// left it alone.
void TestSaccStatDlg::init()
{
    QApplication::clipboard()->setText(QStringLiteral("before"));
}

// Some rows switch to Polish. A failed QCOMPARE leaves the test function at once, so the locale is
// put back here, where Qt Test comes after each data row whether it passed or not.
void TestSaccStatDlg::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestSaccStatDlg::form()
{
    SaccStatDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Saccades statistic"));
    QCOMPARE(dlg.size(), QSize(646, 400));
    QCOMPARE(dlg.TextLabel5->text(), QStringLiteral("Saccades file"));
    QCOMPARE(dlg.TextLabel6->text(), QStringLiteral("Eye signal file"));
    QVERIFY(dlg.labelSaccFile->text().isEmpty());
    QVERIFY(dlg.labelSigFile->text().isEmpty());
    QCOMPARE(dlg.table->rowCount(), 0);
    QCOMPARE(dlg.table->columnCount(), 0);
    QCOMPARE(dlg.table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(dlg.table->horizontalHeader()->isHidden());
    QVERIFY(dlg.table->verticalHeader()->isHidden());
    QVERIFY(dlg.buttonClose->isDefault());
    // An empty separator means that none has been chosen yet; it is what makes Copy and Export ask
    // for one.
    QVERIFY(dlg.separator().isEmpty());
    dlg.setFileNames("/d/rec.sacc", "/d/rec.vexa");
    QCOMPARE(dlg.labelSaccFile->text(), QStringLiteral("/d/rec.sacc"));
    QCOMPARE(dlg.labelSigFile->text(), QStringLiteral("/d/rec.vexa"));
    dlg.show();
    dlg.buttonClose->click();
    // A dialog's result starts as Rejected, so Accepted can only come from the click on Close.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestSaccStatDlg::table_data()
{
    QTest::addColumn<QVector<VexaSaccade>>("saccades");
    QTest::addColumn<bool>("binocularList");
    QTest::addColumn<double>("rate");
    QTest::newRow("monocular") << monocular << false << 1000.0;
    QTest::newRow("binocular at 500 Hz") << binocular << true << 500.0;
    // Without a rate the duration and fixation rows have no figures, which takes the comparison
    // through cells that have no item.
    QTest::newRow("no sampling rate") << monocular << false << 0.0;
}

void TestSaccStatDlg::table()
{
    QFETCH(QVector<VexaSaccade>, saccades);
    QFETCH(bool, binocularList);
    QFETCH(double, rate);
    SaccStatDlg dlg;
    dlg.setSaccades(saccades, binocularList, rate);
    QTableWidget *t = dlg.table;

    // The cells are those of the sheet; empty cells have no item.
    const QVector<QStringList> cells
        = SaccStatistics::sheet(saccades, binocularList, rate).cellTexts();
    QCOMPARE(t->rowCount(), 6);
    // A block is five columns wide: the row names and four figures. Two blocks with an empty
    // column between them make 5 + 1 + 5 = 11, so the right eye's block starts at column 6.
    QCOMPARE(t->columnCount(), binocularList ? 11 : 5);
    for (int r = 0; r < t->rowCount(); ++r) {
        for (int c = 0; c < t->columnCount(); ++c) {
            const QTableWidgetItem *item = t->item(r, c);
            QCOMPARE(item ? item->text() : QString(), cells.at(r).at(c));
            if (!item)
                continue;
            // Headings are row 1 with the names of the figures and the first column of each block,
            // which holds the title in row 0 and the row names below it.
            const bool heading = r == 1 || c == 0 || (binocularList && c == 6);
            QCOMPARE(item->font().weight(), heading ? 75 : QFont().weight());
            // Zero means that the item has no alignment of its own. It is expected for the row
            // names, in columns 0 and 6 from row 2 on; titles and figure names are centred and the
            // figures stand to the right.
            int alignment = 0;
            if (r <= 1)
                alignment = Qt::AlignCenter;
            else if (c != 0 && c != 6)
                alignment = Qt::AlignRight | Qt::AlignVCenter;
            QCOMPARE(item->textAlignment(), alignment);
        }
    }
    QCOMPARE(t->columnSpan(0, 0), 5);
    if (binocularList)
        QCOMPARE(t->columnSpan(0, 6), 5);
    // Each column is 10 pixels wider than its contents.
    QVector<int> widths;
    // The widths have to be read before resizeColumnsToContents(), which overwrites them with the
    // bare content widths they are compared to.
    for (int c = 0; c < t->columnCount(); ++c)
        widths << t->columnWidth(c);
    t->resizeColumnsToContents();
    for (int c = 0; c < t->columnCount(); ++c)
        QCOMPARE(widths.at(c), t->columnWidth(c) + 10);
}

// An empty list gives no rows or columns even when it is marked binocular. Copy still works and
// yields the heading lines followed by two empty lines, one that ends the heading and one that
// ends the sheet.
void TestSaccStatDlg::emptyListLeavesTableEmpty()
{
    DialogAnswers dialogs;
    SaccStatDlg dlg;
    dlg.setSaccades({}, true, 1000.0);
    QCOMPARE(dlg.table->rowCount(), 0);
    QCOMPARE(dlg.table->columnCount(), 0);
    dlg.setFileNames("/d/rec.sacc", "/d/rec.vexa");
    // With a separator already set, Copy has nothing to ask, so the list of requests must stay
    // empty.
    dlg.setSeparator(";");
    dlg.buttonCopy->click();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Statistic data sheet for;\nSaccades file;/d/rec.sacc\n"
                            "Eye signal file;/d/rec.vexa\n\n\n"));
    QVERIFY(dialogs.requests().isEmpty());
}

void TestSaccStatDlg::copy_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVector<VexaSaccade>>("saccades");
    QTest::addColumn<bool>("binocularList");
    QTest::addColumn<QString>("saccFile");
    QTest::addColumn<QString>("separator");
    QTest::newRow("monocular, semicolon") << "C" << monocular << false << "/d/rec.sacc"
                                          << ";";
    QTest::newRow("binocular, unsaved, tab") << "C" << binocular << true << ""
                                             << "\t";
    // Figures such as 0,2 contain a comma here, so the row uses a separator that occurs nowhere in
    // the sheet, and one of two characters.
    QTest::newRow("decimal comma, custom separator")
        << "pl_PL" << monocular << false << "/d/rec.sacc"
        << "||";
}

void TestSaccStatDlg::copy()
{
    QFETCH(QString, locale);
    QFETCH(QVector<VexaSaccade>, saccades);
    QFETCH(bool, binocularList);
    QFETCH(QString, saccFile);
    QFETCH(QString, separator);
    QLocale::setDefault(QLocale(locale));
    DialogAnswers dialogs;
    SaccStatDlg dlg;
    dlg.setSaccades(saccades, binocularList, 1000.0);
    dlg.setFileNames(saccFile, "/d/rec.vexa");
    dlg.setSeparator(separator);
    dlg.buttonCopy->click();
    const QString text = QApplication::clipboard()->text();
    QCOMPARE(text,
             expectedText(saccades, binocularList, 1000.0, saccFile, "/d/rec.vexa", separator));
    // Saccades that have no file yet get no "Saccades file" line, rather than one with an empty
    // name.
    QCOMPARE(text.contains("Saccades file"), !saccFile.isEmpty());
    // The amplitude row is spelled out here, independent of expectedText(): mean (4.0 - 6.0 + 2.5)
    // / 3 = 0.17, shown as 0,2, then deviation, minimum and maximum, all with decimal commas.
    if (locale == "pl_PL")
        QVERIFY(text.contains("||0,2||5,4||-6,0||4,0\n"));
    QVERIFY(dialogs.requests().isEmpty());
}

// The first Copy asks for the separator and the dialog keeps the choice, so the second Copy goes
// straight to the clipboard.
void TestSaccStatDlg::separatorAskedOnce()
{
    DialogAnswers dialogs;
    SaccStatDlg dlg;
    dlg.setSaccades(monocular, false, 1000.0);
    dlg.setFileNames("", "/d/rec.vexa");
    int presetChoice = -1;
    // The preset is read before chooseSeparator() changes the radio buttons. The cast is unchecked
    // and relies on the separator dialog being the first question.
    dialogs.push([&presetChoice](DialogSeam::Request &r) {
        presetChoice = static_cast<SeparatorDlg *>(r.dialog)->selection();
        return chooseSeparator("radioColon")(r);
    });
    dlg.buttonCopy->click();
    QCOMPARE(presetChoice, int(SeparatorDlg::Tab));
    QCOMPARE(dlg.separator(), QStringLiteral(":"));
    QCOMPARE(QApplication::clipboard()->text(),
             expectedText(monocular, false, 1000.0, "", "/d/rec.vexa", ":"));
    dlg.buttonCopy->click();
    QCOMPARE(dialogs.requests().size(), 1);
}

// A cancelled choice leaves the dialog without a separator, so the next action asks once more. The
// three requests are Copy's separator question, then Export's file name and its separator
// question, in that order.
void TestSaccStatDlg::separatorCancelled()
{
    DialogAnswers dialogs;
    SaccStatDlg dlg;
    dlg.setSaccades(monocular, false, 1000.0);
    dlg.setFileNames("", m_dir.filePath("rec.vexa"));
    dialogs.push(QVariant(int(QDialog::Rejected)));
    dlg.buttonCopy->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(dlg.separator().isEmpty());
    // Export asks again; cancelled, it creates no file.
    dialogs.push(DialogAnswers::fileWithFilter(m_dir.filePath("sheet"), textFilter));
    dialogs.push(QVariant(int(QDialog::Rejected)));
    dlg.buttonExport->click();
    QCOMPARE(dialogs.requests().size(), 3);
    QVERIFY(!QFile::exists(m_dir.filePath("sheet.txt")));
}

void TestSaccStatDlg::separatorOfTheSheetAskedAgain_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("exported"); // else copied
    // The space rows expect the sheet's title, the text in which the separator was found; for the
    // decimal comma the clash carries no text.
    QTest::addColumn<QString>("text"); // the sheet's text that holds it; empty: a figure

    QTest::newRow("decimal comma, copied") << "pl_PL"
                                           << "," << false << "";
    QTest::newRow("decimal comma, exported") << "pl_PL"
                                             << "," << true << "";
    QTest::newRow("space, copied") << "C"
                                   << " " << false << "Both eye saccades (3)";
    QTest::newRow("space, exported") << "en_US"
                                     << " " << true << "Both eye saccades (3)";
}

// A separator that parts no column of the sheet (the decimal comma of a
// Polish sheet's figures, the blanks of its titles and row names) is named
// as the reason and asked for again, before any file is; the dialog asked
// refuses it too.
void TestSaccStatDlg::separatorOfTheSheetAskedAgain()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(bool, exported);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    DialogAnswers dialogs;
    SaccStatDlg dlg;
    dlg.setSaccades(monocular, false, 1000.0);
    dlg.setFileNames("", m_dir.filePath("rec.vexa"));
    // setSeparator() takes the clashing separator without complaint; the clash only comes up when
    // Copy or Export is clicked.
    dlg.setSeparator(separator);
    // Answers the message that names the clash, the first question expected after the click.
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    bool refusedAgain = false;
    // Plays a user who enters the refused separator again, clicks OK, and only then picks the
    // semicolon. The click opens a message box while this answer is still running, and that box
    // takes the next answer in the queue. This is why the refusal's answer is pushed third, ahead
    // of the file name.
    dialogs.push([&](DialogSeam::Request &r) {
        auto *sep = qobject_cast<SeparatorDlg *>(r.dialog);
        if (!sep) // asked in another order: fails below
            return QVariant();
        sep->setSeparator(separator);
        sep->buttonBox->button(QDialogButtonBox::Ok)->click();
        // A refused OK leaves the dialog's result short of Accepted. It is read before the lambda
        // returns its own Accepted for the semicolon.
        refusedAgain = sep->result() != QDialog::Accepted;
        return chooseSeparator("radioSemicolon")(r);
    });
    dialogs.push(QVariant(int(QMessageBox::Ok))); // the separator dialog's own refusal
    if (exported)
        dialogs.push(DialogAnswers::fileWithFilter(m_dir.filePath("sheet"), textFilter));
    (exported ? dlg.buttonExport : dlg.buttonCopy)->click();

    // A copy, so that its size can still be compared after the last Copy below. The order is:
    // clash message, separator dialog, that dialog's own refusal and, for Export, the file name.
    const QList<DialogSeam::Request> asked = dialogs.requests();
    QCOMPARE(asked.size(), exported ? 4 : 3);
    // Works out the clash anew from the cells the dialog shows, with the separator that was
    // refused and not the semicolon that replaced it.
    const TableFormat::Clash clash = SaccStatistics::separatorClash(
        dlg.shownCells(), QString(), m_dir.filePath("rec.vexa"), separator);
    QCOMPARE(clash.text, text);
    QCOMPARE(asked.at(0).text, SeparatorDlg::clashText(separator, clash));
    QCOMPARE(asked.at(0).title, dlg.windowTitle());
    QVERIFY(text.isEmpty() || asked.at(0).text.contains(text));
    QCOMPARE(asked.at(1).title, QStringLiteral("Field separator selection"));
    QVERIFY(refusedAgain);
    QCOMPARE(asked.at(2).text, asked.at(0).text);
    if (exported)
        QCOMPARE(asked.at(3).kind, DialogSeam::Request::SaveFile);
    QCOMPARE(dlg.separator(), QStringLiteral(";"));
    const QString written
        = expectedText(monocular, false, 1000.0, "", m_dir.filePath("rec.vexa"), ";");
    // The queued name is "sheet"; the text filter adds .txt. Both exporting rows write this same
    // file, the later one over the earlier.
    if (exported)
        QCOMPARE(fileBytes(m_dir.filePath("sheet.txt")), written.toLocal8Bit());
    else
        QCOMPARE(QApplication::clipboard()->text(), written);
    // The semicolon has replaced the refused separator for good, so another Copy asks nothing.
    dlg.buttonCopy->click();
    QCOMPARE(dialogs.requests().size(), asked.size());
}

// The dialog is to start in the folder of the saccades file, /s for /s/rec.sacc, and in that of
// the eye signal file, /v, when the saccades have no file. The suffix .txt is added only when the
// text filter is chosen and the name has no suffix.
void TestSaccStatDlg::exportFile_data()
{
    QTest::addColumn<QString>("saccFile");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("startFolder");
    QTest::newRow("text filter adds .txt") << "/s/rec.sacc" << textFilter << "sheet"
                                           << "sheet.txt"
                                           << "/s";
    QTest::newRow("any suffix stays") << "/s/rec.sacc" << textFilter << "sheet.csv"
                                      << "sheet.csv"
                                      << "/s";
    QTest::newRow("any file adds nothing, unsaved saccades") << "" << anyFilter << "sheet"
                                                             << "sheet"
                                                             << "/v";
}

void TestSaccStatDlg::exportFile()
{
    QFETCH(QString, saccFile);
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QString, written);
    // A new folder for each row, so the listing below can demand exactly one file and would show a
    // stray one.
    QTemporaryDir dir;
    DialogAnswers dialogs;
    SaccStatDlg dlg;
    dlg.setSaccades(binocular, true, 1000.0);
    dlg.setFileNames(saccFile, "/v/rec.vexa");
    dlg.setSeparator(";");
    dialogs.push(DialogAnswers::fileWithFilter(dir.filePath(name), filter));
    dlg.buttonExport->click();

    QCOMPARE(dialogs.requests().size(), 1);
    const DialogSeam::Request &r = dialogs.requests().first();
    QCOMPARE(r.title, QStringLiteral("Select output file name"));
    QCOMPARE(r.filter, QStringLiteral("Text file (*.txt);;Any file (*)"));
    QCOMPARE(r.selectedFilter, textFilter);
    // QTEST compares with the data column of that name.
    QTEST(r.dir, "startFolder");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {written});
    // Single line feeds, the system's 8-bit encoding.
    QCOMPARE(fileBytes(dir.filePath(written)),
             expectedText(binocular, true, 1000.0, saccFile, "/v/rec.vexa", ";").toLocal8Bit());
}

// No answer is queued: the test counts on an unanswered file question acting as a cancelled one.
// No separator is set either, which shows that the file name is asked for first.
void TestSaccStatDlg::exportCancelled()
{
    QTemporaryDir dir;
    DialogAnswers dialogs;
    SaccStatDlg dlg;
    dlg.setSaccades(monocular, false, 1000.0);
    dlg.setFileNames("", dir.filePath("rec.vexa"));
    dlg.buttonExport->click();
    // The only question was the file name; no separator is asked for.
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().dir, dir.path());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestSaccStatDlg::exportCannotOpen()
{
    QTemporaryDir dir;
    DialogAnswers dialogs;
    SaccStatDlg dlg;
    dlg.setSaccades(monocular, false, 1000.0);
    dlg.setSeparator(";");
    // The folder "missing" is never created, so the file cannot be opened although its name is
    // valid.
    const QString path = dir.filePath("missing/sheet.txt");
    dialogs.push(DialogAnswers::fileWithFilter(path, textFilter));
    // Answers the warning that follows the failed opening; the file question and this warning are
    // the two requests counted below.
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    dlg.buttonExport->click();
    QCOMPARE(dialogs.requests().size(), 2);
    const DialogSeam::Request &r = dialogs.requests().at(1);
    QCOMPARE(r.icon, QMessageBox::Warning);
    QCOMPARE(r.title, QStringLiteral("Saccades statistic"));
    QCOMPARE(r.text, QStringLiteral("Cannot open file %1 for writing").arg(path));
    QCOMPARE(r.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestSaccStatDlg::exportWriteFailureKeepsOlderFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    {
        // The inner block closes the file, so the old text is on disk before the export starts.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older sheet\n");
    }
    DialogAnswers dialogs;
    SaccStatDlg dlg;
    // Enough saccades for a sheet longer than the file size limit.
    dlg.setSaccades(binocular, true, 1000.0);
    // This name is what makes the sheet long enough: it is written into the heading, and its 2000
    // characters alone exceed the limit of 1024 bytes.
    dlg.setFileNames(QString(2000, 'x'), "/v/rec.vexa");
    dlg.setSeparator(";");
    dialogs.push(DialogAnswers::fileWithFilter(path, textFilter));
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    {
        // The limit's scope holds nothing but the click, so the setup and the checks run outside
        // it. Were it not active, the export would succeed and the test would say nothing about
        // failed writes.
        FileSizeLimit limit(1024);
        QVERIFY(limit.isActive());
        dlg.buttonExport->click();
    }
    QCOMPARE(dialogs.requests().size(), 2);
    QCOMPARE(dialogs.requests().at(1).text, QStringLiteral("Cannot write file %1").arg(path));
    QCOMPARE(fileBytes(path), QByteArray("older sheet\n"));
    // The listing also shows that the failed export left no partial or temporary file beside the
    // old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"sheet.txt"});
}

// Choosing either of the dialog's own input files as the target must end in a warning and leave
// the file's bytes as they were.
void TestSaccStatDlg::exportNeverReplacesItsInputs()
{
    QTemporaryDir dir;
    const QString sacc = dir.filePath("rec.sacc");
    const QString vexa = dir.filePath("rec.vexa");
    for (const QString &path : {sacc, vexa}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("recording");
    }
    DialogAnswers dialogs;
    SaccStatDlg dlg;
    dlg.setSaccades(monocular, false, 1000.0);
    dlg.setFileNames(sacc, vexa);
    dlg.setSeparator(";");
    // The path has to arrive unchanged to hit the input: the any-file filter adds no suffix, and
    // rec.vexa below already has one, so the text filter adds none there.
    dialogs.push(DialogAnswers::fileWithFilter(sacc, anyFilter));
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    dialogs.push(DialogAnswers::fileWithFilter(vexa, textFilter));
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    dlg.buttonExport->click();
    dlg.buttonExport->click();
    // Two clicks, each asking for a file name and then showing a warning, which puts the warnings
    // at 1 and 3.
    QCOMPARE(dialogs.requests().size(), 4);
    QCOMPARE(dialogs.requests().at(1).icon, QMessageBox::Warning);
    QCOMPARE(dialogs.requests().at(3).icon, QMessageBox::Warning);
    QCOMPARE(fileBytes(sacc), QByteArray("recording"));
    QCOMPARE(fileBytes(vexa), QByteArray("recording"));
}

// The dialogs and the clipboard need a QApplication, so the variant without a GUI will not do
// here.
QTEST_MAIN(TestSaccStatDlg)
#include "tst_saccstatdlg.moc"
