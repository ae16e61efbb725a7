// The range page: whole recording, packet or time range, or the period labels
// of a label file.

#include "datasavedlg.h"
#include "dialogseam.h"

#include <QFileInfo>
#include <QLocale>
#include <QTreeWidgetItem>

// Expects at least two packets, since the boxes must hold two different ones: with n = 10 the
// first runs from 0 to 8 and the last from 1 to 9. Limits are set before the values, so that the
// final setValue calls are not cut to an older range.
void DataSaveDlg::fillRangePage()
{
    const int n = m_nPacketCount;
    ui.labelFrameCountSrc->setText(QString::number(n));
    ui.spinFirst->setRange(0, n - 2);
    ui.spinLast->setRange(1, n - 1);
    ui.labelDurationSrc->setText(clockText(m_packetClock.packetStartMs(n - 1)));
    ui.timeLast->setTimeRange(m_packetClock.packetTime(1), m_packetClock.packetTime(n - 1));
    ui.timeFirst->setTimeRange(QTime(0, 0), m_packetClock.packetTime(n - 2));
    // Each change runs the box's slot, so the times and cross limits follow.
    ui.spinFirst->setValue(0);
    ui.spinLast->setValue(n - 1);
}

// The first packet stays below the last: each box limits the other.

void DataSaveDlg::on_spinFirst_valueChanged(int value)
{
    // Setting the time runs on_timeFirst_timeChanged, which sets this box in turn. The exchange
    // ends once a value repeats, because Qt's setters signal only a change.
    ui.timeFirst->setTime(m_packetClock.packetTime(value));
    ui.spinLast->setMinimum(value + 1);
}

void DataSaveDlg::on_spinLast_valueChanged(int value)
{
    ui.timeLast->setTime(m_packetClock.packetTime(value));
    ui.spinFirst->setMaximum(value - 1);
}

void DataSaveDlg::on_timeFirst_timeChanged(const QTime &time)
{
    const qint64 packet = m_packetClock.packetForTime(time, ui.spinFirst->value());
    // The minimum is taken in 64 bits before narrowing, so a packet number too large for int
    // becomes the box's maximum instead of wrapping.
    ui.spinFirst->setValue(int(qMin<qint64>(packet, ui.spinFirst->maximum())));
    // Repeated here because the spin box's slot does not run when the new time falls in the packet
    // already shown.
    ui.spinLast->setMinimum(ui.spinFirst->value() + 1);
    ui.timeLast->setMinimumTime(
        PacketClock::clockTime(time.msecsSinceStartOfDay() + m_packetClock.periodCeilMs()));
}

void DataSaveDlg::on_timeLast_timeChanged(const QTime &time)
{
    const qint64 packet = m_packetClock.packetForTime(time, ui.spinLast->value());
    ui.spinLast->setValue(int(qMin<qint64>(packet, ui.spinLast->maximum())));
    // Read back after setValue, as the box may have raised the packet to its own minimum; the
    // limits of the first packet must follow what it really holds.
    const int last = ui.spinLast->value();
    ui.spinFirst->setMaximum(last - 1);
    ui.timeFirst->setMaximumTime(m_packetClock.packetTime(last - 1));
}

void DataSaveDlg::on_radioTotalDuration_clicked()
{
    updateButtons();
}

void DataSaveDlg::on_radioSelectedFragments_clicked()
{
    updateButtons();
}

void DataSaveDlg::on_radioLabels_clicked()
{
    updateButtons();
}

// Labels

void DataSaveDlg::on_buttonLabelsFile_clicked()
{
    const QString name = DialogSeam::openFileName(
        this, tr("Select labels file"), QFileInfo(m_sFileName).absolutePath(),
        tr("Labels file (*.lab)") + QStringLiteral(";;") + tr("All files (*)"));
    // A cancelled dialog gives an empty name and keeps the present list; passed on, it would clear
    // it.
    if (!name.isEmpty())
        loadLabels(name);
}

void DataSaveDlg::loadLabels(const QString &fileName)
{
    // Must come first: readLabelFragments takes the file name from this label, not from a
    // parameter.
    ui.labelLabelsFile->setText(fileName);
    ui.treeLabels->clear();
    if (fileName.isEmpty()) {
        updateButtons();
        return;
    }

    const QLocale locale;
    const auto seconds = [&locale](double value) { return locale.toString(value, 'f', 3); };
    QList<QTreeWidgetItem *> rows;
    QList<LabelFragment> listed;
    // A failed read leaves the list empty, so the tree then shows no rows while the chosen name
    // stays visible.
    readLabelFragments(listed);
    for (const LabelFragment &f : qAsConst(listed)) {
        auto *row = new QTreeWidgetItem;
        row->setText(0, QString::number(f.row) + QStringLiteral("  "));
        row->setText(1, labelListName(f));
        row->setText(2, seconds(f.label.startTimeSec()));
        row->setText(3, seconds(f.label.endTimeSec()));
        row->setText(4, seconds(f.label.durationTimeSec()));
        for (int column = 0; column < 5; ++column)
            row->setTextAlignment(
                column, (column == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        rows.append(row);
    }
    // The tree takes ownership of the rows here.
    ui.treeLabels->addTopLevelItems(rows);
    for (int column = 0; column < ui.treeLabels->columnCount(); ++column) {
        ui.treeLabels->resizeColumnToContents(column);
        ui.treeLabels->setColumnWidth(column, ui.treeLabels->columnWidth(column) + 10);
    }
    updateButtons();
}

// Reads the file anew on each call. On false, fragments is empty; with no file chosen, reason is
// left untouched.
bool DataSaveDlg::readLabelFragments(QList<LabelFragment> &fragments, QString *reason) const
{
    fragments.clear();
    const QString fileName = ui.labelLabelsFile->text();
    QList<VexaLabel> labels;
    if (fileName.isEmpty() || !VexaLabel::load(fileName, &labels, reason))
        return false;
    fragments = labelFragments(labels, m_packetClock, m_nPacketCount);
    return true;
}
