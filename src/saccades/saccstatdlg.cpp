/*
 * Shows the figures that SaccStatistics works out in a table and hands the same sheet out as text.
 * setSaccades stores its input and fills the table at once. Copy and export then read the table's
 * cells and the two file labels back, so the text is what the window shows. Both go through
 * sheetText, which needs a separator that fits the sheet; one chosen on the way stays in
 * m_sSeparator for the next use and for the caller.
 */
#include "saccstatdlg.h"

#include "dialogseam.h"
#include "filewrite.h"
#include "pathhelpers.h"
#include "saccstatistics.h"
#include "scrollpanel.h"
#include "separatordlg.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QTableWidget>

namespace {

// The item has no owner yet: the caller passes it to a table, which then deletes it.
QTableWidgetItem *newItem(const QString &text, bool bold, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    if (bold) {
        QFont font = item->font();
        font.setWeight(75);
        item->setFont(font);
    }
    // A zero alignment is not stored, so the view's default stays in force.
    if (alignment)
        item->setTextAlignment(int(alignment));
    return item;
}

} // namespace

SaccStatDlg::SaccStatDlg(QWidget *parent)
    : QDialog(parent, Qt::WindowFlags())
    , m_bBinocular(false)
    , m_fSamplingRate(0.0)
{
    // setupUi creates the labels, so it has to run before they are used.
    setupUi(this);
    // Long paths never widen the dialog past a small screen.
    keepMinimumWidth(labelSaccFile);
    keepMinimumWidth(labelSigFile);
}

SaccStatDlg::~SaccStatDlg() = default;

void SaccStatDlg::setSaccades(const QVector<VexaSaccade> &saccades, bool binocular,
                              double samplingRate)
{
    m_vecSaccades = saccades;
    m_bBinocular = binocular;
    m_fSamplingRate = samplingRate;
    // Comes last because the calculation reads the three members set above.
    onCalculate();
}

void SaccStatDlg::setFileNames(const QString &saccFile, const QString &sigFile)
{
    // The labels are the only store of the two names: the separator check, the text and the
    // overwrite test in the export read them from here.
    labelSaccFile->setText(saccFile);
    labelSigFile->setText(sigFile);
}

void SaccStatDlg::setSeparator(const QString &separator)
{
    // Taken unchecked; haveSeparator tests it against the sheet when text is wanted.
    m_sSeparator = separator;
}

void SaccStatDlg::calculateStatistics(double figures[4], const QVector<double> &values)
{
    SaccStatistics::calculate(figures, values);
}

void SaccStatDlg::setStatisticItems(QTableWidget *table, int row, int column,
                                    const double figures[4], int decimals)
{
    using namespace SaccStatistics;
    // The figures are stored as min, max, mean, SD but shown as mean, SD, min, max: {2, 9, 5, 1.5}
    // fills the columns with 5, 1.5, 2, 9.
    const double shown[4] = {figures[Mean], figures[SD], figures[Min], figures[Max]};
    for (int i = 0; i < 4; ++i)
        table->setItem(
            row, column + i,
            newItem(figureText(shown[i], decimals), false, Qt::AlignRight | Qt::AlignVCenter));
}

void SaccStatDlg::onCalculate()
{
    if (m_vecSaccades.isEmpty())
        return;
    const SaccStatistics::Sheet sheet
        = SaccStatistics::sheet(m_vecSaccades, m_bBinocular, m_fSamplingRate);
    // clear drops the items but keeps the table's size, so both counts are set before an item is
    // placed; setItem does nothing for a cell outside them.
    table->clear();
    table->setRowCount(sheet.rows);
    table->setColumnCount(sheet.columns);
    for (const SaccStatistics::Text &t : sheet.texts) {
        table->setItem(t.row, t.column,
                       newItem(t.text, t.bold, t.centred ? Qt::AlignCenter : Qt::Alignment()));
        // Only the block titles are wider than one column.
        if (t.columnSpan > 1)
            table->setSpan(t.row, t.column, 1, t.columnSpan);
    }
    for (const SaccStatistics::FigureRow &f : sheet.figureRows)
        setStatisticItems(table, f.row, f.column, f.figures.data(), f.decimals);
    // Widths are fitted once all items are in, then each column gets 10 pixels of air.
    table->resizeColumnsToContents();
    for (int c = 0; c < table->columnCount(); ++c)
        table->setColumnWidth(c, table->columnWidth(c) + 10);
}

QVector<QStringList> SaccStatDlg::shownCells() const
{
    QVector<QStringList> cells(table->rowCount());
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem *item = table->item(r, c);
            // A null string marks a cell without an item, such as those a title spans; textFields
            // tells it from an empty text.
            cells[r] << (item ? item->text() : QString());
        }
    }
    return cells;
}

bool SaccStatDlg::haveSeparator()
{
    const QVector<QStringList> cells = shownCells();
    // One check judges the stored separator and goes to the separator dialog, so both are held to
    // the same cells and file names. It refers to the local cells and must not outlive this call.
    const SeparatorDlg::Check check = [&](const QString &separator) {
        return SaccStatistics::separatorClash(cells, labelSaccFile->text(), labelSigFile->text(),
                                              separator);
    };
    // A separator that cannot part the sheet is asked for again, as one not chosen.
    const TableFormat::Clash clash = check(m_sSeparator);
    if (!clash)
        return true;
    // With no separator given there is nothing to complain about, so the question comes without a
    // warning.
    if (clash.kind != TableFormat::Clash::NoSeparator)
        DialogSeam::warning(this, windowTitle(), SeparatorDlg::clashText(m_sSeparator, clash));
    const QString chosen = SeparatorDlg::getSeparator(SeparatorDlg::Tab, QString(), this, check);
    // An empty answer means none was chosen; the stored separator stays as it was.
    if (chosen.isEmpty())
        return false;
    m_sSeparator = chosen;
    return true;
}

// Even a table without cells gives title and file lines, so an empty result can only mean that no
// separator was chosen.
QString SaccStatDlg::sheetText()
{
    if (!haveSeparator())
        return QString();
    return SaccStatistics::text(shownCells(), labelSaccFile->text(), labelSigFile->text(),
                                m_sSeparator);
}

void SaccStatDlg::on_buttonCopy_clicked()
{
    const QString text = sheetText();
    // Without a separator the clipboard keeps what it held.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// The sheet has its rows of figures whatever the number of saccades: its
// text needs no memory figure.
void SaccStatDlg::on_buttonExport_clicked()
{
    // A separator that cannot part the sheet is said, and another asked for,
    // before a file is; where none was given, the sheet text asks after.
    if (!m_sSeparator.isEmpty() && !haveSeparator())
        return;
    const QString textFilter = tr("Text file (*.txt)");
    const QString filters = textFilter + QStringLiteral(";;") + tr("Any file (*)");
    // The dialog starts in the folder of the saccades file or, without one, of the eye signal
    // file.
    const QString shown
        = labelSaccFile->text().isEmpty() ? labelSigFile->text() : labelSaccFile->text();
    QString selected = textFilter;
    QString fileName = DialogSeam::saveFileName(
        this, tr("Select output file name"), QFileInfo(shown).absolutePath(), filters, &selected);
    if (fileName.isEmpty())
        return;
    // With the text filter "result" becomes "result.txt", while "result.dat" stays. This precedes
    // the comparison with the input files, which must see the final name.
    if (selected == textFilter && QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".txt");

    // May still ask for a separator; giving up there leaves the disk untouched.
    const QString text = sheetText();
    if (text.isEmpty())
        return;
    if (isSameFile(fileName, labelSaccFile->text()) || isSameFile(fileName, labelSigFile->text())) {
        DialogSeam::warning(this, windowTitle(),
                            tr("The file %1 holds the saccades or the eye signals shown here "
                               "and is not overwritten.")
                                .arg(fileName));
        return;
    }
    QString reason;
    // The text is encoded in the system's local 8-bit encoding, which replaces characters it
    // lacks. Success is silent; each failure has its own message with the reason.
    switch (writeFileReplacing(fileName, text.toLocal8Bit(), &reason)) {
    case FileWrite::Written:
        break;
    case FileWrite::CannotOpen:
        DialogSeam::warningWithDetail(this, windowTitle(),
                                      tr("Cannot open file %1 for writing").arg(fileName), reason);
        break;
    case FileWrite::CannotWrite:
        DialogSeam::warningWithDetail(this, windowTitle(), tr("Cannot write file %1").arg(fileName),
                                      reason);
        break;
    }
}
