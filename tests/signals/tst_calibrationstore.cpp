#include "calibrationstore.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "testrecording.h"

#include <QTemporaryDir>
#include <QtTest>

// Writing the calibrations of the shown signals into a data file's header:
// only calibration fields change, and only in the file they were made on.
class TestCalibrationStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void readsBackEqual_data();
    void readsBackEqual();
    void clearedCalibrationGoesIntoAnOldFile();
    void changedSignalTableRefused_data();
    void changedSignalTableRefused();
    void missingFile();
    void failedWriteKeepsTheFile();
    void copiesOnlyCalibrations();

private:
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

void TestCalibrationStore::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Calibrations of signals 1 (new), 2 (changed) and 0 (cleared), stored into
// files of each version and read back.
void TestCalibrationStore::readsBackEqual_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("offsetKept");
    QTest::newRow("version 3") << 3 << true << false;
    QTest::newRow("version 4") << 4 << false << false;
    QTest::newRow("version 5 (old texts)") << 5 << false << false;
    QTest::newRow("version 7") << 7 << false << false;
    QTest::newRow("version 10") << 10 << false << true;
    QTest::newRow("version 12") << 12 << false << true;
}

void TestCalibrationStore::readsBackEqual()
{
    QFETCH(int, version);
    QFETCH(bool, refused);
    QFETCH(bool, offsetKept);
    const TestRecording::Recording r = TestRecording::standard(quint32(version));
    const QString path = TestRecording::writeInto(m_dir->path(), r);
    const QByteArray before = fileBytes(path);
    VexaHeader original;
    QVERIFY(original.load(VexaString(path)));

    QVector<SignalDescriptor> shown = shownSignals(path);
    QCOMPARE(shown.size(), 6);
    shown[0].calibrated = false;
    shown[1].calibrated = true;
    shown[1].calibFactor = 12.5;
    shown[1].calibOffset = -4.25;
    shown[1].calibUnit = VexaString(QStringLiteral("lx"));
    shown[2].calibFactor = 3.0;
    shown[2].calibOffset = 7.5;
    shown[2].calibUnit = VexaString(QStringLiteral("rad/s"));

    CalibrationStore store;
    const CalibrationStore::Check check = store.open(path, shown);
    if (refused) {
        QCOMPARE(check, CalibrationStore::VersionTooOld);
        QCOMPARE(fileBytes(path), before);
        return;
    }
    QCOMPARE(check, CalibrationStore::Ready);
    QVERIFY2(store.write(), qPrintable(store.lastError()));

    VexaHeader stored;
    QVERIFY(stored.load(VexaString(path)));
    QCOMPARE(stored.version(), original.version());
    QCOMPARE(stored.packetCount(), original.packetCount());
    QCOMPARE(stored.description().toQString(), original.description().toQString());
    for (unsigned i = 0; i < 6; ++i) {
        const SignalDescriptor &want = shown.at(int(i));
        const SignalDescriptor got = stored.signal(i);
        QCOMPARE(got.name, want.name);
        QCOMPARE(got.sampleSize, want.sampleSize);
        QCOMPARE(got.freqSamples, want.freqSamples);
        QCOMPARE(got.calibFactor, want.calibFactor);
        QCOMPARE(got.calibUnit.toQString(), want.calibUnit.toQString());
        QCOMPARE(got.calibOffset, offsetKept ? want.calibOffset : 0.0);
        // Before version 7 a signal counts as calibrated when it has a unit.
        if (version >= 7)
            QCOMPARE(got.calibrated, want.calibrated);
    }
    // The samples after the header are untouched; a header of fixed-size
    // texts keeps its size.
    const QByteArray after = fileBytes(path);
    if (version >= 6)
        QCOMPARE(stored.headerSize(), original.headerSize());
    QCOMPARE(after.mid(int(stored.headerSize())), before.mid(int(original.headerSize())));
}

void TestCalibrationStore::clearedCalibrationGoesIntoAnOldFile()
{
    const TestRecording::Recording r = TestRecording::standard(3);
    const QString path = TestRecording::writeInto(m_dir->path(), r);
    QVector<SignalDescriptor> shown = shownSignals(path);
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

void TestCalibrationStore::changedSignalTableRefused()
{
    QFETCH(QString, change);
    const QString path = TestRecording::writeInto(m_dir->path(), TestRecording::standard());
    const QByteArray before = fileBytes(path);
    QVector<SignalDescriptor> shown = shownSignals(path);
    shown[3].calibrated = true;
    shown[3].calibFactor = 2.0;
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
    r.packetCount = 4000;
    const QString path = TestRecording::writeInto(m_dir->path(), r);
    const QByteArray before = fileBytes(path);
    QVERIFY(before.size() > 65536);
    QVector<SignalDescriptor> shown = shownSignals(path);
    shown[1].calibrated = true;
    shown[1].calibFactor = 4.0;
    shown[1].calibUnit = VexaString(QStringLiteral("a longer unit than before"));
    CalibrationStore store;
    QCOMPARE(store.open(path, shown), CalibrationStore::Ready);
    {
        FileSizeLimit limit(16384);
        QVERIFY(limit.isActive());
        QVERIFY(!store.write());
    }
    QVERIFY(!store.lastError().isEmpty());
    QCOMPARE(fileBytes(path), before);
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
    CalibrationStore::copyCalibrations(shown, header);
    QCOMPARE(header.signal(0).name.toQString(), QStringLiteral("Eye movement - horizontal"));
    QCOMPARE(header.signal(0).sampleSize, 2u);
    QCOMPARE(header.signal(0).calibFactor, 99.0);
    QCOMPARE(header.signal(5).calibFactor, shownSignals(path).at(5).calibFactor);
}

QTEST_MAIN(TestCalibrationStore)
#include "tst_calibrationstore.moc"
