/*
 * Derives presets from a data file's header, its folder and its labels. Analysis signals are
 * searched through lists of candidate names handed to the header, whereas a stored velocity or
 * head position is found by forming one exact name from the chosen signal and comparing it with
 * the trimmed names in the table. File proposals rest on which names exist beside the data file.
 * Label rows use the same period test as the analysis run, so both accept the same labels. The
 * functions share no changing state, and a failed search shows as -1 or an empty result.
 */
#include "analysisinputs.h"

#include "analysisperiods.h"
#include "pathhelpers.h"
#include "plotdeck4/vexalabel.h"
#include "vexaheader.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

QStringList analysisSignalNames(AnalysisSignal signal)
{
    switch (signal) {
    case AnalysisSignal::EyeHorz:
        return {QStringLiteral("eye position"), QStringLiteral("eye movement - horizontal"),
                QStringLiteral("right eye - horizontal")};
    case AnalysisSignal::EyeVert:
        return {QStringLiteral("eye movement - vertical"), QStringLiteral("right eye - vertical")};
    case AnalysisSignal::TiltRoll:
        // Both capitalisations are listed because the search minds case.
        return {QStringLiteral("Head tilt X (roll)"), QStringLiteral("head tilt X (roll)")};
    case AnalysisSignal::TiltPitch:
        return {QStringLiteral("Head tilt Y (pitch)"), QStringLiteral("head tilt Y (pitch)")};
    case AnalysisSignal::TiltGravity:
        return {QStringLiteral("Head tilt Z (gravity)"), QStringLiteral("head tilt Z (gravity)")};
    case AnalysisSignal::RotationRoll:
        return {QStringLiteral("head velocity X (roll) calibrated")};
    case AnalysisSignal::RotationPitch:
        return {QStringLiteral("head velocity Y (pitch) calibrated")};
    case AnalysisSignal::RotationYaw:
        return {QStringLiteral("head velocity Z (yaw) calibrated")};
    }
    return {};
}

int findSignalByNames(const VexaHeader &header, const QStringList &names)
{
    std::list<VexaString> list;
    for (const QString &name : names)
        list.push_back(VexaString(name));
    return header.findSignal(list);
}

int findAnalysisSignal(const VexaHeader &header, AnalysisSignal signal)
{
    return findSignalByNames(header, analysisSignalNames(signal));
}

int signalNamed(const VexaHeader &header, const QString &name)
{
    for (unsigned i = 0; i < header.signalCount(); ++i) {
        // Only the table's name is trimmed, so `name` itself must come without outer blanks to
        // match.
        if (header.signal(i).name.toQString().trimmed() == name)
            return int(i);
    }
    return -1;
}

namespace {

QString signalName(const VexaHeader &header, int index)
{
    // An index outside the table, such as the -1 of a failed search, gives an empty name.
    return index >= 0 && unsigned(index) < header.signalCount()
        ? header.signal(unsigned(index)).name.toQString().trimmed()
        : QString();
}

} // namespace

int storedVelocityOf(const VexaHeader &header, int chosen)
{
    const QString name = signalName(header, chosen);
    // For "right eye - horizontal" the table must hold "right eye - horizontal velocity", outer
    // blanks aside.
    return name.isEmpty() ? -1 : signalNamed(header, name + QStringLiteral(" velocity"));
}

int storedHeadPositionOf(const VexaHeader &header, int chosen)
{
    static const struct
    {
        AnalysisSignal velocity;
        const char *position;
    } axes[] = {
        {AnalysisSignal::RotationRoll, "head position X (roll)"},
        {AnalysisSignal::RotationPitch, "head position Y (pitch)"},
        {AnalysisSignal::RotationYaw, "head position Z (yaw)"},
    };
    const QString name = signalName(header, chosen);
    for (const auto &axis : axes) {
        // The list's contains() compares whole entries, so a name that merely includes the
        // velocity's name does not select an axis.
        if (analysisSignalNames(axis.velocity).contains(name))
            return signalNamed(header, QLatin1String(axis.position));
    }
    return -1;
}

SaccadeFileProposal proposeSaccadeFile(const QString &dataFile)
{
    const QFileInfo data(dataFile);
    const QDir folder(data.absolutePath());
    // Only the last suffix is cut off: "a.b.dat" has the base name "a.b".
    const QString base = data.completeBaseName();
    const QString own = folder.filePath(base + QStringLiteral(".sacc"));
    if (QFileInfo(own).isFile())
        return {own, false};

    const QStringList files = folder.entryList({QStringLiteral("*.sacc")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString name = QFileInfo(file).completeBaseName();
        // For the base "test12", "test12b.sacc" passes the first test and "test.sacc" the second,
        // as 4 is at least 6 / 2; "te.sacc" fails, as 2 is less than 3.
        if (name.startsWith(base, Qt::CaseInsensitive)
            || (base.startsWith(name, Qt::CaseInsensitive) && name.size() >= base.size() / 2)) {
            // A name that differs only in case still counts as the data file's own, not as loose.
            return {folder.filePath(file), name.compare(base, Qt::CaseInsensitive) != 0};
        }
    }
    return {};
}

QString proposeLabelsFile(const QString &dataFile)
{
    const QFileInfo data(dataFile);
    const QString labels
        = QDir(data.absolutePath()).filePath(data.completeBaseName() + QStringLiteral(".lab"));
    return QFileInfo(labels).isFile() ? labels : QString();
}

QString proposeResultsFile(const QString &dataFile, const QString &analysedTxt,
                           const QString &analysed)
{
    QString name = besideFile(dataFile, QLatin1Char(' ') + analysedTxt);
    // The plain name is tried first, then "(1)", "(2)" and so on. No file is created, so the name
    // is free only as of this check.
    for (qint64 n = 1; QFile::exists(name); ++n)
        name = besideFile(dataFile,
                          QLatin1Char(' ') + analysed + QStringLiteral(" (%1).txt").arg(n));
    return name;
}

QList<LabelPeriodRow> labelPeriodRows(const QList<VexaLabel> &labels, const QString &unnamedFormat)
{
    QList<LabelPeriodRow> rows;
    const QLocale locale;
    for (const VexaLabel &label : labels) {
        if (!isAnalysisPeriodLabel(label))
            continue;
        // Only accepted labels are counted. labelPeriods counts the same way, even for a label it
        // then leaves out for starting past the recording.
        const int number = rows.size() + 1;
        LabelPeriodRow row;
        row.number = QString::number(number) + QStringLiteral("  ");
        row.name = label.name().isEmpty() ? unnamedFormat.arg(number) : label.name();
        // Dividing by 1000.0 keeps the fraction: 1500 ms shows as 1.500, with the locale's decimal
        // sign.
        row.from = locale.toString(label.startTime() / 1000.0, 'f', 3);
        row.to = locale.toString(label.endTime() / 1000.0, 'f', 3);
        row.duration = locale.toString(label.durationTimeSec(), 'f', 3);
        rows.append(row);
    }
    return rows;
}
