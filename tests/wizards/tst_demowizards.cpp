// The demo recording through both wizards as a newcomer takes them: the
// processing wizard with its first-run choices, then the analysis of the
// processed file's head signals. The demo's sensors fit the usual
// calibrations, so nothing is held at a bound and the head stays where it
// turned.

#include "analysisinputs.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "demorecording.h"
#include "vexareader.h"

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

class TestDemoWizards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void processingWithDefaults();
    void analysisOfTheProcessedDemo();

private:
    QVector<double> signal(const QString &path, const QString &name);

    QTemporaryDir m_dir;
    QString m_demo;
    QString m_processed;
};

void TestDemoWizards::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
    m_demo = m_dir.filePath(QStringLiteral("demo.vexa"));
    QVERIFY(DemoRecording::write(m_demo));
}

QVector<double> TestDemoWizards::signal(const QString &path, const QString &name)
{
    QVector<double> values;
    VexaHeader h;
    const int index = h.load(VexaString(path)) ? signalNamed(h, name) : -1;
    if (index < 0 || !VexaReader::readSignal(path, unsigned(index), values, true))
        qWarning("%s not read", qPrintable(name));
    return values;
}

void TestDemoWizards::processingWithDefaults()
{
    DataProcessingDlg dlg;
    // Every step, as the File browser offers them the first time.
    dlg.setOptions({true, true, true, true, true, true, true, true, true, true, true, true});
    QVERIFY(dlg.setFile(m_demo));
    // The gyroscopes and accelerometers are found, with the usual calibrations.
    const QComboBox *gyros[] = {dlg.ui.comboGyroSigX, dlg.ui.comboGyroSigY, dlg.ui.comboGyroSigZ};
    const QString axes[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis)
        QCOMPARE(gyros[axis]->currentText(), "head velocity - " + axes[axis]);
    QVERIFY(dlg.ui.checkHeadPosX->isChecked() && dlg.ui.checkHeadPosY->isChecked()
            && dlg.ui.checkHeadPosZ->isChecked());
    QVERIFY(dlg.ui.checkAccXHeadTilt->isChecked() && dlg.ui.checkAccYHeadTilt->isChecked()
            && dlg.ui.checkAccZHeadTilt->isChecked());
    QCOMPARE(dlg.ui.comboPulsSig->currentText(), QStringLiteral("pulsoxymeter infrared"));
    QVERIFY(dlg.ui.checkHeartRate->isChecked());
    QCOMPARE(dlg.ui.spinGyroFactorZ->value(), 5.456);
    QCOMPARE(dlg.ui.spinAccFactorZ->value(), 993.0);
    QCOMPARE(dlg.ui.spinAccOffsetZ->value(), 2048.0);

    dlg.ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
    dlg.ui.buttonNext->click();
    dlg.ui.buttonNext->click();
    QVERIFY(dlg.m_bProcessed);
    m_processed = dlg.m_sOutputFile;
    const QString report = dlg.ui.editReport->toPlainText();
    // No sample held at 90 degrees, no steady turning taken for offset.
    QVERIFY2(!report.contains(QStringLiteral("Warning")), qPrintable(report));
    QCOMPARE(report.count(QStringLiteral("offset calculation periods")), 3);

    for (const char *name : {"head tilt X (roll)", "head tilt Y (pitch)", "head tilt Z (gravity)"}) {
        const QVector<double> tilt = signal(m_processed, QLatin1String(name));
        QCOMPARE(tilt.size(), 600 * 200);
        const auto range = std::minmax_element(tilt.cbegin(), tilt.cend());
        QVERIFY2(*range.first > -90.0 && *range.second < 90.0, name);
    }
    // The pulse beats at 68 and 95 a minute.
    QVector<double> rate = signal(m_processed, QStringLiteral("heart rate"));
    QVERIFY(!rate.isEmpty());
    // Found all along: no stretch without a pulse.
    QVERIFY(std::none_of(rate.cbegin(), rate.cend(), [](double v) { return std::isnan(v); }));
    std::sort(rate.begin(), rate.end());
    const double median = rate.at(rate.size() / 2);
    QVERIFY2(median > 60.0 && median < 100.0, qPrintable(QString::number(median)));
    // The head turns back and forth within its range all along: roll and
    // pitch within 10 degrees of where they started, yaw within 50.
    const struct
    {
        const char *name;
        double bound;
    } positions[] = {{"head position X (roll)", 12.0},
                     {"head position Y (pitch)", 12.0},
                     {"head position Z (yaw)", 55.0}};
    for (const auto &p : positions) {
        const QVector<double> position = signal(m_processed, QLatin1String(p.name));
        QCOMPARE(position.size(), 600 * 200);
        double largest = 0.0;
        for (double v : position)
            largest = std::max(largest, std::fabs(v));
        QVERIFY2(largest < p.bound, qPrintable(QStringLiteral("%1: %2").arg(p.name).arg(largest)));
    }
}

void TestDemoWizards::analysisOfTheProcessedDemo()
{
    QVERIFY(!m_processed.isEmpty());
    AnalysisOptions options;
    options.includeEyeMovements = false; // no saccade file yet
    DataAnalysisDlg dlg;
    dlg.setOptions(options);
    QVERIFY(dlg.setFile(m_processed));
    QCOMPARE(dlg.ui.comboHeadTiltPitch->currentText(), QStringLiteral("head tilt Y (pitch)"));
    QCOMPARE(dlg.ui.comboHeadRotationsYaw->currentText().trimmed(),
             QStringLiteral("head velocity Z (yaw) calibrated"));
    dlg.ui.stackMain->setCurrentIndex(DataAnalysisDlg::PageFile);
    dlg.ui.buttonNext->click();
    dlg.ui.buttonNext->click();
    QVERIFY2(dlg.m_bAnalysed, qPrintable(dlg.ui.editReport->toPlainText()));

    QFile file(QDir(dlg.ui.labelOutputFolder->text()).filePath(dlg.ui.labelOutputName->text()));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList header = lines[0].split('\t');
    const QStringList total = lines[1].split('\t');
    const auto value = [&](const char *column) {
        return total.value(header.indexOf(QLatin1String(column))).toDouble();
    };
    // The head pitched 12 to 30 degrees forward, rolled at most 10 degrees.
    QVERIFY(value("Tilt_PitchAvg [deg]") > 12.0 && value("Tilt_PitchAvg [deg]") < 30.0);
    QVERIFY(std::fabs(value("Tilt_RollAvg [deg]")) < 10.0);
    // Turns of the head from side to side, none wider than its range, and
    // some quick nods.
    QVERIFY(value("Rot_YawCount") > 10);
    QVERIFY(value("Rot_PitchCount") > 0);
    QVERIFY(value("Rot_YawAmpMax [deg]") <= 100.0);
    QVERIFY(value("Rot_YawAmpMin [deg]") >= options.minimumAmplitude);
}

QTEST_MAIN(TestDemoWizards)
#include "tst_demowizards.moc"
