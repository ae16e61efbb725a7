/*
 * Tests storing calibrations in recordings that are written to a temporary directory for each run.
 * A test loads the signal table, changes a copy of it, hands that to the store's open() and, if
 * the answer is Ready, calls write() and loads the file again to compare. open() only reads and
 * judges: it reports a file it cannot open, a different signal table or calibrations the version
 * cannot hold. write() relies on what open() read, so it refuses when the file has changed in
 * between. Later tests also pass the table as first loaded, which lets two holders of one file
 * keep each other's changes.
 */
#include "calibrationstore.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "testrecording.h"

#include <QTemporaryDir>
#include <QtTest>
#include <limits>

// Writing the calibrations of the shown signals into a data file's header:
// only calibration fields change, and only in the file they were made on.
class TestCalibrationStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void readsBackEqual_data();
    void readsBackEqual();
    void onlyWhatReadsBack_data();
    void onlyWhatReadsBack();
    void everyLossNamed();
    void clearedCalibrationGoesIntoAnOldFile();
    void changedSignalTableRefused_data();
    void changedSignalTableRefused();
    void missingFile();
    void failedWriteKeepsTheFile();
    void copiesOnlyCalibrations();
    void holdersWriteOnlyWhatTheyChanged_data();
    void holdersWriteOnlyWhatTheyChanged();
    void fileChangedAfterOpenIsNotWritten_data();
    void fileChangedAfterOpenIsNotWritten();

private:
    // Writes the standard recording in the given version into the current directory.
    // storeAndCompare() looks for the file there as rec.vexa, so this has to run first.
    QString writeStandard(int version)
    {
        return TestRecording::writeInto(m_dir->path(), TestRecording::standard(quint32(version)));
    }
    // Stores the shown calibrations and checks that every signal reads them
    // back, and that nothing but the header changed.
    void storeAndCompare(const QVector<SignalDescriptor> &shown);
    // Returns the file's own table as the starting point for a test's changes. The result is empty
    // if the header does not load, so callers that index into it need a file that was just
    // written.
    QVector<SignalDescriptor> shownSignals(const QString &path)
    {
        VexaHeader header;
        if (!header.load(VexaString(path)))
            return {};
        QVector<SignalDescriptor> shown;
        for (const SignalDescriptor &d : header.signalList())
            shown.append(d);
        return shown;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls init() before every test function and again before every data row, so no row sees
// a file that an earlier one changed.
void TestCalibrationStore::init()
{
    // Replacing the old QTemporaryDir destroys it, which also removes its directory and the
    // recording inside.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Calibrations of signals 1 (new), 2 (changed) and 0 (cleared), stored into
// files of each version that holds them and read back.
void TestCalibrationStore::readsBackEqual_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("version 7") << 7;
    QTest::newRow("version 10") << 10;
    QTest::newRow("version 12") << 12;
}

// Three kinds of change go in with one store: signal 0 loses only its flag, signal 1 gains a
// calibration and signal 2 gets other numbers and another unit.
void TestCalibrationStore::readsBackEqual()
{
    QFETCH(int, version);
    QVector<SignalDescriptor> shown = shownSignals(writeStandard(version));
    shown[0].calibrated = false;
    shown[1].calibrated = true;
    shown[1].calibFactor = 12.5;
    shown[1].calibOffset = -4.25;
    shown[1].calibUnit = VexaString(QStringLiteral("lx"));
    shown[2].calibFactor = 3.0;
    shown[2].calibOffset = 7.5;
    shown[2].calibUnit = VexaString(QStringLiteral("rad/s"));
    // Versions below 10 would answer CannotHold for an offset other than 0, and storeAndCompare()
    // expects Ready.
    if (version < 10) { // no offsets there
        shown[1].calibOffset = 0.0;
        shown[2].calibOffset = 0.0;
    }
    storeAndCompare(shown);
}

// One calibration on signal 1 (uncalibrated in the file) of each version:
// either it reads back as shown, or the store refuses it, names what the
// version cannot hold and leaves the file as it was.
void TestCalibrationStore::onlyWhatReadsBack_data()
{
    // The last column lists the expected losses in the order onlyWhatReadsBack() collects them:
    // flag, factor, offset, unit. The word "version" stands apart, for a file too old to hold any
    // calibration.
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("lost"); // empty: stored

    const QString lx = QStringLiteral("lx");
    QTest::newRow("3: any calibration") << 3 << true << 12.5 << 0.0 << lx << "version";
    QTest::newRow("4: factor above 1") << 4 << true << 12.5 << 0.0 << lx << "";
    // Versions 4 to 7 lose a factor of 0.5, while 12.5 and even -0.5 go into version 4. From
    // version 8 on 0.5 is held too.
    QTest::newRow("4: factor 0.5") << 4 << true << 0.5 << 0.0 << lx << "factor";
    QTest::newRow("7: factor 0.5") << 7 << true << 0.5 << 0.0 << lx << "factor";
    QTest::newRow("8: factor 0.5") << 8 << true << 0.5 << 0.0 << lx << "";
    // 1/49 has no exact binary form, so a rounding error on the way through the reciprocal must
    // not count as a lost factor.
    QTest::newRow("5: factor 49, stored by its reciprocal") << 5 << true << 49.0 << 0.0 << lx << "";
    QTest::newRow("4: negative factor") << 4 << true << -0.5 << 0.0 << lx << "";
    QTest::newRow("4: offset") << 4 << true << 12.5 << 2048.0 << lx << "offset";
    QTest::newRow("9: offset") << 9 << true << 2.0 << 2048.0 << lx << "offset";
    QTest::newRow("10: offset") << 10 << true << 2.0 << 2048.0 << lx << "";
    // Two losses of one signal are reported together in a single Loss, not as two entries.
    QTest::newRow("5: factor 0.5 and offset")
        << 5 << true << 0.5 << 2048.0 << lx << "factor offset";
    QTest::newRow("8: factor 0.5 and offset") << 8 << true << 0.5 << 2048.0 << lx << "offset";
    // Versions 4 and 6 keep no calibrated state apart from the unit: a signal with a unit reads
    // back as calibrated, one without as uncalibrated. Calibrated without a unit and cleared with
    // a unit therefore both lose the flag. Version 7 holds either combination.
    QTest::newRow("4: calibrated without unit") << 4 << true << 2.0 << 0.0 << ""
                                                << "flag";
    QTest::newRow("6: calibrated without unit") << 6 << true << 2.0 << 0.0 << ""
                                                << "flag";
    QTest::newRow("7: calibrated without unit") << 7 << true << 2.0 << 0.0 << ""
                                                << "";
    QTest::newRow("6: cleared, unit kept") << 6 << false << 2.0 << 0.0 << lx << "flag";
    QTest::newRow("6: cleared without unit") << 6 << false << 2.0 << 0.0 << ""
                                             << "";
    QTest::newRow("7: cleared, unit kept") << 7 << false << 2.0 << 0.0 << lx << "";
    // The same 65 letters fit version 5, whose header grows with its texts, but not the fixed unit
    // field of version 12.
    QTest::newRow("5: long unit") << 5 << true << 2.0 << 0.0 << QString(65, QLatin1Char('u')) << "";
    QTest::newRow("12: unit longer than its field")
        << 12 << true << 2.0 << 0.0 << QString(65, QLatin1Char('u')) << "unit";
    QTest::newRow("12: factor 0.5 and offset") << 12 << true << 0.5 << -10.48 << lx << "";
    // A number that is not finite is never stored as a calibration, whatever it reads
    // back as (0 from the versions that keep a factor by its reciprocal, itself from others).
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("5: factor inf") << 5 << true << inf << 0.0 << lx << "factor";
    QTest::newRow("7: factor inf") << 7 << true << inf << 0.0 << lx << "factor";
    QTest::newRow("8: factor inf") << 8 << true << inf << 0.0 << lx << "factor";
    QTest::newRow("12: factor inf") << 12 << true << inf << 0.0 << lx << "factor";
    QTest::newRow("12: factor -inf") << 12 << true << -inf << 0.0 << lx << "factor";
    QTest::newRow("12: factor NaN") << 12 << true << nan << 0.0 << lx << "factor";
    QTest::newRow("10: offset -inf") << 10 << true << 2.0 << -inf << lx << "offset";
    QTest::newRow("12: offset inf") << 12 << true << 2.0 << inf << lx << "offset";
    QTest::newRow("12: offset NaN") << 12 << true << 2.0 << nan << lx << "offset";
}

void TestCalibrationStore::onlyWhatReadsBack()
{
    QFETCH(int, version);
    QFETCH(bool, calibrated);
    QFETCH(double, factor);
    QFETCH(double, offset);
    QFETCH(QString, unit);
    QFETCH(QString, lost);
    const QString path = writeStandard(version);
    QVector<SignalDescriptor> shown = shownSignals(path);
    shown[1].calibrated = calibrated;
    shown[1].calibFactor = factor;
    shown[1].calibOffset = offset;
    shown[1].calibUnit = VexaString(unit);
    // An empty list means the calibration must survive, so the row goes through the full store and
    // comparison. The remaining rows stop at open() and never call write().
    if (lost.isEmpty()) {
        storeAndCompare(shown);
        return;
    }
    const QByteArray before = fileBytes(path);
    CalibrationStore store;
    const CalibrationStore::Check check = store.open(path, shown);
    // Compared before the answer is examined, so it covers both kinds of refusal: open() must
    // leave every byte as it was.
    QCOMPARE(fileBytes(path), before);
    if (lost == QLatin1String("version")) {
        QCOMPARE(check, CalibrationStore::VersionTooOld);
        return;
    }
    QCOMPARE(check, CalibrationStore::CannotHold);
    const QVector<CalibrationStore::Loss> losses = store.losses();
    // Only signal 1 was changed; the others still hold what this file itself gave, so none of them
    // can be a loss.
    QCOMPARE(losses.size(), 1);
    const CalibrationStore::Loss &loss = losses.first();
    QCOMPARE(loss.signal, 1);
    QStringList fields;
    if (loss.flag)
        fields << QStringLiteral("flag");
    if (loss.factor)
        fields << QStringLiteral("factor");
    if (loss.offset)
        fields << QStringLiteral("offset");
    if (loss.unit)
        fields << QStringLiteral("unit");
    QCOMPARE(fields.join(QLatin1Char(' ')), lost);
}

// Several signals the file's version cannot hold are all named, in order.
void TestCalibrationStore::everyLossNamed()
{
    // Version 8 holds the flag without a unit and small factors but no offset, so 2048 on signal 1
    // and -1 on signal 4 are each lost for the offset alone.
    const QString path = writeStandard(8);
    QVector<SignalDescriptor> shown = shownSignals(path);
    shown[1].calibrated = true;
    shown[1].calibFactor = 2.0;
    shown[1].calibOffset = 2048.0;
    shown[1].calibUnit = VexaString(QStringLiteral("deg"));
    shown[4].calibrated = true;
    shown[4].calibFactor = 1.0;
    shown[4].calibOffset = -1.0;
    CalibrationStore store;
    QCOMPARE(store.open(path, shown), CalibrationStore::CannotHold);
    QCOMPARE(store.losses().size(), 2);
    QCOMPARE(store.losses().at(0).signal, 1);
    QCOMPARE(store.losses().at(1).signal, 4);
    QVERIFY(store.losses().at(1).offset);
    QVERIFY(!store.losses().at(1).flag);
}

// Expects the recording to exist already in the test's directory and every calibration in shown to
// fit its version. A failed check returns from this helper only, not from its caller, so callers
// do nothing after it that depends on success.
void TestCalibrationStore::storeAndCompare(const QVector<SignalDescriptor> &shown)
{
    const QString path = m_dir->filePath(QStringLiteral("rec.vexa"));
    // Has to be read before write(), as it is the only copy of the old samples to compare with.
    const QByteArray before = fileBytes(path);
    VexaHeader original;
    QVERIFY(original.load(VexaString(path)));
    CalibrationStore store;
    QCOMPARE(store.open(path, shown), CalibrationStore::Ready);
    QVERIFY2(store.write(), qPrintable(store.lastError()));

    VexaHeader stored;
    QVERIFY(stored.load(VexaString(path)));
    // The store may not raise the version to make room for a calibration; the packet count,
    // description and signal count must stay as well.
    QCOMPARE(stored.version(), original.version());
    QCOMPARE(stored.packetCount(), original.packetCount());
    QCOMPARE(stored.description().toQString(), original.description().toQString());
    QCOMPARE(int(stored.signalCount()), shown.size());
    for (unsigned i = 0; i < stored.signalCount(); ++i) {
        const SignalDescriptor &want = shown.at(int(i));
        const SignalDescriptor got = stored.signal(i);
        QCOMPARE(got.name, want.name);
        QCOMPARE(got.sampleSize, want.sampleSize);
        QCOMPARE(got.freqSamples, want.freqSamples);
        QCOMPARE(got.calibrated, want.calibrated);
        // For an uncalibrated signal only the flag counts. Its factor, offset and unit may read
        // back differently in some versions and are not compared.
        if (!want.calibrated)
            continue;
        QCOMPARE(got.calibFactor, want.calibFactor);
        QCOMPARE(got.calibOffset, want.calibOffset);
        QCOMPARE(got.calibUnit.toQString(), want.calibUnit.toQString());
    }
    // The samples after the header are untouched; a header of fixed-size
    // texts keeps its size.
    const QByteArray after = fileBytes(path);
    if (original.version() >= 6)
        QCOMPARE(stored.headerSize(), original.headerSize());
    // Each side is cut at its own header size, because a longer unit in version 5 moves the
    // samples further back in the file.
    QCOMPARE(after.mid(int(stored.headerSize())), before.mid(int(original.headerSize())));
}

// Version 3 holds no calibration, yet a table without any asks nothing of it. The answer must be
// Ready here, where a single calibrated signal would give VersionTooOld.
void TestCalibrationStore::clearedCalibrationGoesIntoAnOldFile()
{
    const TestRecording::Recording r = TestRecording::standard(3);
    const QString path = TestRecording::writeInto(m_dir->path(), r);
    QVector<SignalDescriptor> shown = shownSignals(path);
    // Every signal has to be cleared: one left calibrated would be enough for a refusal.
    for (SignalDescriptor &d : shown)
        d.calibrated = false;
    CalibrationStore store;
    QCOMPARE(store.open(path, shown), CalibrationStore::Ready);
    QVERIFY2(store.write(), qPrintable(store.lastError()));
    VexaHeader stored;
    QVERIFY(stored.load(VexaString(path)));
    QCOMPARE(stored.version(), 3u);
    QCOMPARE(int(stored.signalCount()), 6);
}

void TestCalibrationStore::changedSignalTableRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("one signal fewer") << "count";
    QTest::newRow("renamed") << "name";
    QTest::newRow("short name") << "short";
    QTest::newRow("sample size") << "size";
    QTest::newRow("rate") << "rate";
    QTest::newRow("samples per packet") << "packet";
    QTest::newRow("value kind") << "kind";
}

// Each row alters just one property, so any single difference must be enough for SignalsChanged.
// The check keeps a calibration from landing on a signal it was not made for.
void TestCalibrationStore::changedSignalTableRefused()
{
    QFETCH(QString, change);
    const QString path = TestRecording::writeInto(m_dir->path(), TestRecording::standard());
    const QByteArray before = fileBytes(path);
    QVector<SignalDescriptor> shown = shownSignals(path);
    // Gives the store a calibration to write on a signal that still matches, so the refusal has to
    // cover the whole table and not just the altered signal 4.
    shown[3].calibrated = true;
    shown[3].calibFactor = 2.0;
    // The fixed replacement values below must differ from those of signal 4 in the standard
    // recording, or open() would find nothing changed. Rate and packet add 1 and differ in any
    // case.
    SignalDescriptor &d = shown[4];
    if (change == QLatin1String("count"))
        shown.removeLast();
    else if (change == QLatin1String("name"))
        d.name = VexaString(QStringLiteral("Pulse oximeter - red"));
    else if (change == QLatin1String("short"))
        d.shortName = VexaString(QStringLiteral("pred"));
    else if (change == QLatin1String("size"))
        d.sampleSize = 2;
    else if (change == QLatin1String("rate"))
        d.freqSamples += 1;
    else if (change == QLatin1String("packet"))
        d.samplesPerPacket += 1;
    else
        d.valueType = 2;
    CalibrationStore store;
    QCOMPARE(store.open(path, shown), CalibrationStore::SignalsChanged);
    QCOMPARE(fileBytes(path), before);
}

// The file has to be opened before the tables are compared: with no file the answer is OpenFailed,
// even though the table passed is empty.
void TestCalibrationStore::missingFile()
{
    CalibrationStore store;
    QCOMPARE(store.open(m_dir->filePath(QStringLiteral("gone.vexa")), {}),
             CalibrationStore::OpenFailed);
}

// A header that changes size rewrites the whole file; a full disk then leaves
// the old file in place.
void TestCalibrationStore::failedWriteKeepsTheFile()
{
    TestRecording::Recording r = TestRecording::standard(5);
    // Makes the recording large enough that a complete rewrite cannot fit under the limit of 16384
    // bytes set below; the size check guards this if the standard recording ever shrinks.
    r.packetCount = 4000;
    const QString path = TestRecording::writeInto(m_dir->path(), r);
    const QByteArray before = fileBytes(path);
    QVERIFY(before.size() > 65536);
    QVector<SignalDescriptor> shown = shownSignals(path);
    shown[1].calibrated = true;
    shown[1].calibFactor = 4.0;
    // The longer text changes the size of a version 5 header. Without that the store might not
    // need to rewrite the file, and the limit would not be reached.
    shown[1].calibUnit = VexaString(QStringLiteral("a longer unit than before"));
    CalibrationStore store;
    QCOMPARE(store.open(path, shown), CalibrationStore::Ready);
    {
        // The block keeps the limit object alive for write() alone, apart from the checks that
        // follow.
        FileSizeLimit limit(16384);
        QVERIFY(limit.isActive());
        QVERIFY(!store.write());
    }
    QVERIFY(!store.lastError().isEmpty());
    QCOMPARE(fileBytes(path), before);
    // A failed rewrite must also leave no partial or temporary file beside the recording.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList {"rec.vexa"});
}

void TestCalibrationStore::copiesOnlyCalibrations()
{
    const QString path = TestRecording::writeInto(m_dir->path(), TestRecording::standard());
    VexaHeader header;
    QVERIFY(header.load(VexaString(path)));
    QVector<SignalDescriptor> shown = shownSignals(path);
    shown[0].name = VexaString(QStringLiteral("Other name"));
    shown[0].sampleSize = 8;
    shown[0].calibFactor = 99.0;
    shown.removeLast(); // a shorter table changes only what it has
    // Signals are matched by position. Signal 0 takes the factor 99 but keeps its own name and
    // sample size, and signal 5, which the shortened table lacks, keeps the calibration it had.
    CalibrationStore::copyCalibrations(shown, header);
    QCOMPARE(header.signal(0).name.toQString(), QStringLiteral("Eye movement - horizontal"));
    QCOMPARE(header.signal(0).sampleSize, 2u);
    QCOMPARE(header.signal(0).calibFactor, 99.0);
    QCOMPARE(header.signal(5).calibFactor, shownSignals(path).at(5).calibFactor);
}

namespace {

// Works on its own copy of the descriptor, so the loaded table stays unchanged as the baseline for
// open().
SignalDescriptor calibrated(SignalDescriptor d, bool on, double factor, const QString &unit)
{
    d.calibrated = on;
    d.calibFactor = factor;
    d.calibOffset = 0.0; // versions before 10 hold none
    d.calibUnit = VexaString(unit);
    return d;
}

// Another holder that loaded the same table stores its change of one signal.
void storeElsewhere(const QString &path, const std::vector<SignalDescriptor> &loaded, int signal,
                    const SignalDescriptor &change)
{
    QVector<SignalDescriptor> shown(loaded.cbegin(), loaded.cend());
    shown[signal] = change;
    CalibrationStore other;
    // The third argument is the table as loaded. Since shown differs from it in one signal, only
    // that signal counts as this holder's change. A failure here returns to the caller, which runs
    // on although the test is already marked as failed.
    QCOMPARE(other.open(path, shown, loaded), CalibrationStore::Ready);
    QVERIFY2(other.write(), qPrintable(other.lastError()));
}

} // namespace

// Two holders loaded the file; the other stored a calibration first. This
// one writes only the signal it changed (1), over the file as it is now,
// and names it as a conflict where the other stored another calibration of it.
void TestCalibrationStore::holdersWriteOnlyWhatTheyChanged_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("otherSignal");
    QTest::addColumn<bool>("otherCalibrated");
    QTest::addColumn<double>("otherFactor");
    QTest::addColumn<QString>("otherUnit");
    QTest::addColumn<bool>("conflict");
    // Version 5 rewrites the whole file (the header's size changes with its texts).
    for (int version : {12, 5}) {
        const QByteArray v = QByteArray::number(version);
        QTest::newRow(v + ": another signal") << version << 0 << true << 2.0 << "degA" << false;
        // The unit is emptied together with the flag, since old versions may not hold a cleared
        // signal that still has a unit, as the rows for version 6 above show.
        QTest::newRow(v + ": another signal cleared")
            << version << 0 << false << 20.0 << "" << false;
        QTest::newRow(v + ": the same signal, another calibration")
            << version << 1 << true << 7.0 << "lx" << true;
        // Both holders arrive at factor 3 and "deg", so the file already has what this one wants
        // and no conflict is named, although the signal differs from the loaded table.
        QTest::newRow(v + ": the same signal, the same calibration")
            << version << 1 << true << 3.0 << "deg" << false;
    }
}

void TestCalibrationStore::holdersWriteOnlyWhatTheyChanged()
{
    QFETCH(int, version);
    QFETCH(int, otherSignal);
    QFETCH(bool, otherCalibrated);
    QFETCH(double, otherFactor);
    QFETCH(QString, otherUnit);
    QFETCH(bool, conflict);
    const QString path = writeStandard(version);
    VexaHeader original;
    QVERIFY(original.load(VexaString(path)));
    const std::vector<SignalDescriptor> loaded = original.signalList();
    const SignalDescriptor other
        = calibrated(loaded[size_t(otherSignal)], otherCalibrated, otherFactor, otherUnit);
    storeElsewhere(path, loaded, otherSignal, other);
    // Read after the other holder's store and before this one's: it supplies the expected
    // calibration of every signal but 1, and the header size at which the samples start now.
    VexaHeader between;
    QVERIFY(between.load(VexaString(path)));
    const QByteArray samples = fileBytes(path).mid(int(between.headerSize()));

    // Built from the table as loaded, so it still shows signal 0 as it was before the other
    // holder's change. Without loaded as the baseline in open(), that old value could not be told
    // from a change made here.
    QVector<SignalDescriptor> shown(loaded.cbegin(), loaded.cend());
    shown[1] = calibrated(shown[1], true, 3.0, QStringLiteral("deg"));
    CalibrationStore store;
    QCOMPARE(store.open(path, shown, loaded), CalibrationStore::Ready);
    // A conflict does not stop the store: open() still answers Ready and write() puts this
    // holder's calibration in. With 7 "lx" stored by the other and 3 "deg" shown here, conflicts()
    // names signal 1 and the file ends up with 3 "deg".
    QCOMPARE(store.conflicts(), conflict ? QVector<int> {1} : QVector<int> {});
    // fileSignal() gives the calibration now in the file, the other holder's, and not the one in
    // the loaded table.
    if (conflict)
        QVERIFY(CalibrationStore::sameCalibration(store.fileSignal(1), between.signal(1)));
    QVERIFY2(store.write(), qPrintable(store.lastError()));

    // Signal 1 as shown here; every other as the other holder left the file.
    VexaHeader stored;
    QVERIFY(stored.load(VexaString(path)));
    QCOMPARE(stored.version(), quint32(version));
    // Confirms that the other holder's change really reached the file; otherwise the loop below
    // could pass without testing anything.
    QVERIFY(CalibrationStore::sameCalibration(between.signal(unsigned(otherSignal)), other));
    for (unsigned i = 0; i < stored.signalCount(); ++i) {
        const SignalDescriptor want = i == 1 ? shown[1] : between.signal(i);
        QVERIFY2(CalibrationStore::sameCalibration(stored.signal(i), want),
                 qPrintable(QStringLiteral("signal %1").arg(i)));
    }
    QCOMPARE(fileBytes(path).mid(int(stored.headerSize())), samples);
}

// A file written after open() read it is not written over with what open()
// read: the store refuses, and the holder reads it again.
void TestCalibrationStore::fileChangedAfterOpenIsNotWritten_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("in place (12)") << 12;
    QTest::newRow("whole file (5)") << 5;
}

void TestCalibrationStore::fileChangedAfterOpenIsNotWritten()
{
    QFETCH(int, version);
    const QString path = writeStandard(version);
    VexaHeader original;
    QVERIFY(original.load(VexaString(path)));
    const std::vector<SignalDescriptor> loaded = original.signalList();
    QVector<SignalDescriptor> shown(loaded.cbegin(), loaded.cend());
    shown[1] = calibrated(shown[1], true, 3.0, QStringLiteral("deg"));
    CalibrationStore store;
    QCOMPARE(store.open(path, shown, loaded), CalibrationStore::Ready);
    // Has to come between open() and write(): the first store has already read the header, and
    // this change makes what it read out of date.
    storeElsewhere(path, loaded, 0, calibrated(loaded[0], true, 2.0, QStringLiteral("degA")));
    const QByteArray written = fileBytes(path);
    QVERIFY(!store.write());
    // Tells this refusal apart from a failed write, so the holder knows that opening again can
    // help.
    QVERIFY(store.changedMeanwhile());
    QCOMPARE(fileBytes(path), written);
    // Read again, it goes in beside the other holder's.
    QCOMPARE(store.open(path, shown, loaded), CalibrationStore::Ready);
    // The second open() still gets the original loaded table. Signal 0 now differs from it in the
    // file, but this holder did not change that signal, so it is neither a conflict nor written
    // back to its old value.
    QVERIFY(store.conflicts().isEmpty());
    QVERIFY2(store.write(), qPrintable(store.lastError()));
    VexaHeader stored;
    QVERIFY(stored.load(VexaString(path)));
    QCOMPARE(stored.signal(0).calibUnit.toQString(), QStringLiteral("degA"));
    QCOMPARE(stored.signal(1).calibFactor, 3.0);
}

// QTEST_MAIN supplies main(). The test class is declared in a .cpp file, so the moc output has to
// be included after it, or its meta-object code would be missing at link time.
QTEST_MAIN(TestCalibrationStore)
#include "tst_calibrationstore.moc"
