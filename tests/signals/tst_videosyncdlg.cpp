#include "videosyncdlg.h"

#include <QtTest>

// The video synchronisation dialog: three editors per time kept in step,
// the time format, and what setTimes keeps that the editors cannot show.
class TestVideoSync : public QObject
{
    Q_OBJECT
private slots:
    void editorsInStep_data();
    void editorsInStep();
    void unshownTimesKept();
    void formats_data();
    void formats();
    void formatButtonsShowTheirPage();
};

namespace {

struct Editors
{
    QTimeEdit *hours;
    QSpinBox *seconds;
    QSpinBox *milliseconds;
};

} // namespace

// One editor of the recording or the video time set as a user would; the
// other two show the time, and the other time is left alone.
void TestVideoSync::editorsInStep_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("editor"); // "hours", "seconds" or "ms"
    QTest::addColumn<int>("value"); // ms of the day for "hours"
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("ms 1500") << false << "ms" << 1500 << qint64(1500) << "00:00:01.500" << 1
                             << 1500;
    QTest::newRow("seconds 2 drop the ms")
        << false << "seconds" << 2 << qint64(2000) << "00:00:02.000" << 2 << 2000;
    QTest::newRow("seconds 86400 wrap the clock")
        << true << "seconds" << 86400 << qint64(86400000) << "00:00:00.000" << 86400 << 86400000;
    QTest::newRow("hours 01:02:03.004")
        << true << "hours" << 3723004 << qint64(3723004) << "01:02:03.004" << 3723 << 3723004;
    QTest::newRow("ms truncate to seconds")
        << true << "ms" << 59999 << qint64(59999) << "00:00:59.999" << 59 << 59999;
}

void TestVideoSync::editorsInStep()
{
    QFETCH(bool, video);
    QFETCH(QString, editor);
    QFETCH(int, value);
    VideoSyncDlg dialog;
    dialog.setTimes(700, 250000);
    const Editors vexa = {dialog.ui.editVexaHours, dialog.ui.editVexaSeconds,
                          dialog.ui.editVexaMilliseconds};
    const Editors other = {dialog.ui.editVideoHours, dialog.ui.editVideoSeconds,
                           dialog.ui.editVideoMilliseconds};
    const Editors &e = video ? other : vexa;
    const Editors &untouched = video ? vexa : other;
    const qint64 untouchedTime = video ? 700 : 250000;
    if (editor == QLatin1String("hours"))
        e.hours->setTime(QTime(0, 0).addMSecs(value));
    else if (editor == QLatin1String("seconds"))
        e.seconds->setValue(value);
    else
        e.milliseconds->setValue(value);

    QTEST(video ? dialog.videoTime() : dialog.vexaTime(), "time");
    QTEST(e.hours->time().toString(QStringLiteral("hh:mm:ss.zzz")), "clock");
    QTEST(e.seconds->value(), "seconds");
    QTEST(e.milliseconds->value(), "milliseconds");
    QCOMPARE(video ? dialog.vexaTime() : dialog.videoTime(), untouchedTime);
    QCOMPARE(untouched.milliseconds->value(), int(untouchedTime));
    QCOMPARE(untouched.seconds->value(), int(untouchedTime / 1000));
}

// A negative recording time: the spin boxes show 0 and the clock counts back
// from midnight, while OK without touching them returns the value as it was.
void TestVideoSync::unshownTimesKept()
{
    VideoSyncDlg dialog;
    dialog.setTimes(-1000, 90000000);
    QCOMPARE(dialog.ui.editVexaSeconds->value(), 0);
    QCOMPARE(dialog.ui.editVexaMilliseconds->value(), 0);
    QCOMPARE(dialog.ui.editVexaHours->time(), QTime(23, 59, 59));
    QCOMPARE(dialog.ui.editVideoSeconds->value(), 86400);
    QCOMPARE(dialog.ui.editVideoMilliseconds->value(), 86400000);
    QCOMPARE(dialog.ui.editVideoHours->time(), QTime(1, 0, 0));
    QCOMPARE(dialog.vexaTime(), qint64(-1000));
    QCOMPARE(dialog.videoTime(), qint64(90000000));
    // The other time's editors leave the negative one alone.
    dialog.ui.editVideoMilliseconds->setValue(5);
    QCOMPARE(dialog.vexaTime(), qint64(-1000));
    QCOMPARE(dialog.videoTime(), qint64(5));
}

void TestVideoSync::formats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("result");
    QTest::newRow("h:m:s.ms") << 1 << 0 << "radioHours" << 1;
    QTest::newRow("seconds") << 2 << 1 << "radioSeconds" << 2;
    QTest::newRow("milliseconds") << 3 << 2 << "radioMilliseconds" << 3;
    // The form's own state: the milliseconds page with the h:m:s.ms button.
    QTest::newRow("0 changes nothing") << 0 << 2 << "radioHours" << 3;
    QTest::newRow("4 changes nothing") << 4 << 2 << "radioHours" << 3;
}

void TestVideoSync::formats()
{
    QFETCH(int, format);
    QFETCH(QString, radio);
    VideoSyncDlg dialog;
    dialog.setFormat(format);
    QTEST(dialog.ui.stackTime->currentIndex(), "page");
    QVERIFY(dialog.findChild<QRadioButton *>(radio)->isChecked());
    QTEST(dialog.format(), "result");
}

void TestVideoSync::formatButtonsShowTheirPage()
{
    VideoSyncDlg dialog;
    dialog.setFormat(1);
    dialog.ui.radioMilliseconds->click();
    QCOMPARE(dialog.ui.stackTime->currentWidget(), dialog.ui.pageMilliseconds);
    QCOMPARE(dialog.format(), 3);
    dialog.ui.radioSeconds->click();
    QCOMPARE(dialog.ui.stackTime->currentWidget(), dialog.ui.pageSeconds);
    QCOMPARE(dialog.format(), 2);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vexa-Video synchronisation"));
}

QTEST_MAIN(TestVideoSync)
#include "tst_videosyncdlg.moc"
