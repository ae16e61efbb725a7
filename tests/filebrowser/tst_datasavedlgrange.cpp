/*
 * Writes a small generated recording for each case, opens a DataSaveDlg on it and reads the range
 * page's widgets directly. One group of tests checks the packet arithmetic: duration, limits of
 * the packet and time boxes, and how a change in one box moves the others. The other group puts a
 * label file on disk and follows it from the list on the page to the fragments and output names.
 * Each test creates its DialogAnswers ahead of the dialog; it hands out queued answers and records
 * the questions, so an answer must be pushed before the click that needs it.
 */
#include "appconfig.h"
#include "datasavedlg.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "labelfixture.h"
#include "wizardfixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace WizardFixture;

// The save wizard's range page: packet and time boxes that follow each other,
// and the period labels of a label file as fragments.
class TestDataSaveDlgRange : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once ahead of the other slots, and init before each test function
    // and each of its data rows. A slot ending in _data fills the table for the slot of the same
    // name and is not run as a test itself.
    void initTestCase();
    void init();
    void rangeFollowsTheSource_data();
    void rangeFollowsTheSource();
    void boxesFollowEachOther_data();
    void boxesFollowEachOther();
    void firstStaysBelowLast();
    void labelsListed();
    void labelsToFragments();
    void labelsFileChosen();
    void noLabelsNoNext_data();
    void noLabelsNoNext();

private:
    // Shared by the tests: write() gives the path of the new recording, and path() is the folder
    // where label files and outputs are expected.
    Folders m_folders;
};

void TestDataSaveDlgRange::initTestCase()
{
    m_folders.initTestCase();
}

void TestDataSaveDlgRange::init()
{
    m_folders.init();
}

void TestDataSaveDlgRange::rangeFollowsTheSource_data()
{
    QTest::addColumn<quint32>("samples"); // per periodMs, one a packet
    QTest::addColumn<quint32>("periodMs");
    QTest::addColumn<quint32>("packets");
    // Measured to the start of the last packet, not to its end: 100 packets of 10 ms give 99 * 10
    // = 990 ms.
    QTest::addColumn<QString>("duration");
    // First must stay below last, so with n packets the first box ends at n - 2 and the last box
    // runs from 1 to n - 1.
    QTest::addColumn<int>("firstMax");
    QTest::addColumn<int>("lastMin");
    QTest::addColumn<int>("lastMax");
    QTest::addColumn<QString>("lastTime");

    QTest::newRow("100 of 10 ms") << 100u << 1000u << 100u << "00:00:00.990" << 98 << 1 << 99
                                  << "00:00:00.990";
    // The tenth packet starts at 9 * 1000 / 3 = 3000 ms. A packet length cut to whole milliseconds
    // would give 9 * 333 = 2997.
    QTest::newRow("3 a second") << 3u << 1000u << 10u << "00:00:03.000" << 8 << 1 << 9
                                << "00:00:03.000";
    // Past a day the duration still reads right; the time box stops at its end.
    QTest::newRow("30 hours") << 1u << 1000u << 108001u << "30:00:00.000" << 107999 << 1 << 108000
                              << "23:59:59.999";
    // Two packets leave each box a single value, 0 for the first and 1 for the last.
    QTest::newRow("two packets") << 100u << 1000u << 2u << "00:00:00.010" << 0 << 1 << 1
                                 << "00:00:00.010";
}

void TestDataSaveDlgRange::rangeFollowsTheSource()
{
    QFETCH(quint32, samples);
    QFETCH(quint32, periodMs);
    QFETCH(quint32, packets);
    QFETCH(QString, lastTime);

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(m_folders.write(single(samples, periodMs, 1, packets)), DataSaveDlg::DataFileMode);
    QCOMPARE(dlg.ui.labelFrameCountSrc->text(), QString::number(packets));
    // QTEST compares with the named column of the current row, so only columns used in another way
    // need a QFETCH.
    QTEST(dlg.ui.labelDurationSrc->text(), "duration");
    QCOMPARE(dlg.ui.spinFirst->minimum(), 0);
    QTEST(dlg.ui.spinFirst->maximum(), "firstMax");
    QTEST(dlg.ui.spinLast->minimum(), "lastMin");
    QTEST(dlg.ui.spinLast->maximum(), "lastMax");
    // A fresh page selects the whole recording, from packet 0 to the last one.
    QCOMPARE(dlg.ui.spinFirst->value(), 0);
    QTEST(dlg.ui.spinLast->value(), "lastMax");
    QCOMPARE(dlg.ui.timeFirst->time(), QTime(0, 0));
    QCOMPARE(dlg.ui.timeLast->time().toString("hh:mm:ss.zzz"), lastTime);
    QVERIFY(answers.requests().isEmpty());
}

namespace {

// Tells which widget a row changes. The table stores it as int, which spares the enum a metatype
// declaration.
enum Box { SpinFirst, SpinLast, TimeFirst, TimeLast };

} // namespace

void TestDataSaveDlgRange::boxesFollowEachOther_data()
{
    // A packet lasts num / den ms: samples (one a packet) per periodMs.
    QTest::addColumn<quint32>("samples");
    QTest::addColumn<quint32>("periodMs");
    QTest::addColumn<int>("startFirst"); // spinFirst before the change
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("value"); // packet, or milliseconds for a time box
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("firstTime");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("lastTime");
    QTest::addColumn<int>("lastMin");
    // Compared only in rows that change the first time, as firstMaxTime is only in rows that
    // change the last time. In the other rows these two numbers have no effect.
    QTest::addColumn<int>("lastMinTime");
    QTest::addColumn<int>("firstMax");
    QTest::addColumn<int>("firstMaxTime");

    // 100 packets of 10 ms.
    QTest::newRow("first packet 5") << 100u << 1000u << 0 << int(SpinFirst) << 5 << 5 << 50 << 99
                                    << 990 << 6 << 10 << 98 << 980;
    // 57 ms lies in packet 57 / 10 = 5, and the move from packet 0 to 5 sets the time back to that
    // packet's start, 50 ms. The lower limit of the last time still comes from the entered value:
    // 57 + 10 = 67.
    QTest::newRow("first time into packet 5") << 100u << 1000u << 0 << int(TimeFirst) << 57 << 5
                                              << 50 << 99 << 990 << 6 << 67 << 98 << 980;
    // Same input, but the page is already on packet 5. The packet number does not change, so the
    // entered 57 ms has to stay instead of jumping back to 50.
    QTest::newRow("first time inside packet 5") << 100u << 1000u << 5 << int(TimeFirst) << 57 << 5
                                                << 57 << 99 << 990 << 6 << 67 << 98 << 980;
    QTest::newRow("last packet 20")
        << 100u << 1000u << 0 << int(SpinLast) << 20 << 0 << 0 << 20 << 200 << 1 << 10 << 19 << 190;
    // 555 ms lies in packet 55, which starts at 550. The first packet may then go up to 54, and
    // the first time up to that packet's start, 540 ms.
    QTest::newRow("last time into packet 55") << 100u << 1000u << 0 << int(TimeLast) << 555 << 0
                                              << 0 << 55 << 550 << 1 << 10 << 54 << 540;
    // Three packets a second: packet 1 starts at 333.3 ms.
    QTest::newRow("1000/3 ms, first packet 3") << 3u << 1000u << 0 << int(SpinFirst) << 3 << 3
                                               << 1000 << 99 << 33000 << 4 << 1334 << 98 << 32667;
    // 500 ms is in packet 1, whose start of 333.3 ms is shown rounded up to 334. Rounded down, 333
    // ms would belong to packet 0 when converted back. The limit is 500 + 333.3, again rounded up:
    // 834.
    QTest::newRow("1000/3 ms, first time 500") << 3u << 1000u << 0 << int(TimeFirst) << 500 << 1
                                               << 334 << 99 << 33000 << 2 << 834 << 98 << 32667;
    // Four packets a millisecond: every packet can still be chosen.
    QTest::newRow("0.25 ms, first packet 5")
        << 4000u << 1000u << 0 << int(SpinFirst) << 5 << 5 << 2 << 99 << 25 << 6 << 2 << 98 << 25;
    // Packets 5 and 6 start at 1.25 and 1.5 ms, so both show 2 ms. That time itself lies in packet
    // 2 / 0.25 = 8, so the packet box must not be recalculated from the time it has just set.
    QTest::newRow("0.25 ms, first packet 6")
        << 4000u << 1000u << 0 << int(SpinFirst) << 6 << 6 << 2 << 99 << 25 << 7 << 2 << 98 << 25;
}

void TestDataSaveDlgRange::boxesFollowEachOther()
{
    QFETCH(quint32, samples);
    QFETCH(quint32, periodMs);
    QFETCH(int, startFirst);
    QFETCH(int, box);
    QFETCH(int, value);

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(m_folders.write(single(samples, periodMs, 1, 100)), DataSaveDlg::DataFileMode);
    // Has to come before the change under test, since the result can depend on whether the packet
    // number moves.
    dlg.ui.spinFirst->setValue(startFirst);
    // In the rows for the packet boxes, value is a packet number and this time goes unused.
    const QTime time = QTime::fromMSecsSinceStartOfDay(value);
    switch (box) {
    case SpinFirst:
        dlg.ui.spinFirst->setValue(value);
        break;
    case SpinLast:
        dlg.ui.spinLast->setValue(value);
        break;
    case TimeFirst:
        dlg.ui.timeFirst->setTime(time);
        break;
    case TimeLast:
        dlg.ui.timeLast->setTime(time);
        break;
    }
    const auto ms = [](const QTime &t) { return t.msecsSinceStartOfDay(); };
    QTEST(dlg.ui.spinFirst->value(), "first");
    QTEST(ms(dlg.ui.timeFirst->time()), "firstTime");
    QTEST(dlg.ui.spinLast->value(), "last");
    QTEST(ms(dlg.ui.timeLast->time()), "lastTime");
    QTEST(dlg.ui.spinLast->minimum(), "lastMin");
    QTEST(dlg.ui.spinFirst->maximum(), "firstMax");
    // The limits the time boxes got from the other side.
    if (box == TimeFirst)
        QTEST(ms(dlg.ui.timeLast->minimumTime()), "lastMinTime");
    if (box == TimeLast)
        QTEST(ms(dlg.ui.timeFirst->maximumTime()), "firstMaxTime");
}

void TestDataSaveDlgRange::firstStaysBelowLast()
{
    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(m_folders.write(single(100, 1000, 1, 100)), DataSaveDlg::DataFileMode);
    // Lowers the maximum of the first box to 29, so the 50 set next is clamped to 29 by the spin
    // box.
    dlg.ui.spinLast->setValue(30);
    dlg.ui.spinFirst->setValue(50);
    QCOMPARE(dlg.ui.spinFirst->value(), 29);

    // Each time box must move the limit on the opposite side too: 100 ms is packet 10, so last
    // starts at 11; then 150 ms is packet 15, so first ends at 14.
    dlg.ui.timeFirst->setTime(QTime::fromMSecsSinceStartOfDay(100));
    QCOMPARE(dlg.ui.spinFirst->value(), 10);
    QCOMPARE(dlg.ui.spinLast->minimum(), 11);
    dlg.ui.timeLast->setTime(QTime::fromMSecsSinceStartOfDay(150));
    QCOMPARE(dlg.ui.spinLast->value(), 15);
    QCOMPARE(dlg.ui.spinFirst->maximum(), 14);

    // A first time past the last packet stops before it.
    dlg.ui.timeFirst->setTime(QTime::fromMSecsSinceStartOfDay(500));
    QCOMPARE(dlg.ui.spinFirst->value(), 14);
    QCOMPARE(dlg.ui.timeFirst->time(), QTime::fromMSecsSinceStartOfDay(140));
    QVERIFY(dlg.ui.timeFirst->time() < dlg.ui.timeLast->time());
}

void TestDataSaveDlgRange::labelsListed()
{
    const QLocale old;
    // Polish writes decimals with a comma, which shows that the list follows the default locale.
    // It is set before the dialog exists and put back after setup(), so the later tests do not
    // inherit it.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const QString source = m_folders.write(single(10, 1000, 1, 100));
    QVERIFY(VexaLabel::save(m_folders.path() + "/rec.lab", LabelFixture::labels()));
    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(source, DataSaveDlg::DataFileMode);
    QLocale::setDefault(old);

    QCOMPARE(dlg.ui.labelLabelsFile->text(), m_folders.path() + "/rec.lab");
    QTreeWidget *tree = dlg.ui.treeLabels;
    QCOMPARE(tree->topLevelItemCount(), 6);
    const QStringList first = {"1  ", "rest", "1,000", "2,000", "1,000"};
    // A label without a name is listed under a made-up one. The same label gives an output name
    // with nothing after its number in labelsToFragments.
    const QStringList third = {"3  ", "Label No. 3", "5,000", "6,000", "1,000"};
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(tree->topLevelItem(0)->text(column), first.at(column));
        QCOMPARE(tree->topLevelItem(2)->text(column), third.at(column));
        const int horizontal
            = tree->topLevelItem(0)->textAlignment(column) & Qt::AlignHorizontal_Mask;
        QCOMPARE(horizontal, int(column == 1 ? Qt::AlignLeft : Qt::AlignRight));
    }
    // The list shows the name as stored; characters unfit for a file name are replaced only in the
    // output name.
    QCOMPARE(tree->topLevelItem(5)->text(1), QStringLiteral("../../etc/x"));
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("No"));
    QCOMPARE(tree->headerItem()->text(4), QStringLiteral("Duration [s]"));
    QVERIFY(answers.requests().isEmpty());
}

void TestDataSaveDlgRange::labelsToFragments()
{
    // Ten samples a second, one a packet, make packets of 100 ms, so a label time of 1 s is packet
    // 10 and the 100 packets cover 10 s.
    const QString source = m_folders.write(single(10, 1000, 1, 100));
    QVERIFY(VexaLabel::save(m_folders.path() + "/rec.lab", LabelFixture::labels()));
    // One of the outputs is there already.
    const QString existing = m_folders.path() + "/rec F04 sig.txt";
    QVERIFY(writeFileBytes(existing, "old"));

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(source, DataSaveDlg::TextMode);
    dlg.show();
    click(dlg.ui.buttonNext);
    click(dlg.ui.buttonAddAll);
    click(dlg.ui.buttonNext);
    click(dlg.ui.radioLabels);
    QVERIFY(dlg.ui.frame_2->isEnabled());
    QVERIFY(!dlg.ui.frameFragment->isEnabled());
    click(dlg.ui.buttonNext);
    click(dlg.ui.buttonNext);
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataSaveDlg::PageSummary));
    QVERIFY(answers.requests().isEmpty());
    // Both ends of a fragment count: 11 + 16 + 11 + 5 + 16 = 59 packets, and 59 * 100 ms is the 5s
    // 900ms below.
    QCOMPARE(dlg.ui.labelFrameRange->text(),
             QStringLiteral("5 fragments from labels (59 frames)\n"
                            "Labels cut at the end of the recording: 1\n"
                            "Labels after the end of the recording, not saved: 1"));
    QCOMPARE(dlg.ui.labelTimeRange->text(),
             QStringLiteral("5 fragments from labels (5s 900ms total duration)"));

    QList<SaveFragment> fragments;
    QVERIFY(dlg.outputFragments(fragments));
    const QString stem = m_folders.path() + "/rec F";
    // The number is not the row in the list: "rest" is row 1 there but F02 here. Dots and slashes
    // of a label name become underscores, so "../../etc/x" cannot lead out of the recording's
    // folder.
    const QStringList names = {stem + "02 rest.txt", stem + "04 sig.txt", stem + "05 .txt",
                               stem + "07 tail.txt", stem + "10 ______etc_x.txt"};
    // The fourth range stops at 99, the last packet, because its label runs on past the end of the
    // recording.
    const QList<QPair<int, int>> ranges = {{10, 20}, {25, 40}, {50, 60}, {95, 99}, {10, 25}};
    QCOMPARE(fragments.size(), names.size());
    for (int i = 0; i < fragments.size(); ++i) {
        QCOMPARE(fragments.at(i).outputName, names.at(i));
        QCOMPARE(qMakePair(fragments.at(i).firstPacket, fragments.at(i).lastPacket), ranges.at(i));
    }

    // Save asks before replacing the one that exists.
    answers.push(int(QMessageBox::No));
    // On the summary page this button starts the save. Five outputs are due but only F04 exists,
    // hence a single question.
    click(dlg.ui.buttonNext);
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().text,
             QString("The file %1 already exists. Do you want to replace it?").arg(existing));
    // Answering No must leave the wizard unaccepted and the old file as it was.
    QVERIFY(dlg.result() != QDialog::Accepted);
    QCOMPARE(fileBytes(existing), QByteArray("old"));
}

void TestDataSaveDlgRange::labelsFileChosen()
{
    const QString source = m_folders.write(single(10, 1000, 1, 100));
    const QString other = m_folders.path() + "/sub/other.lab";
    QVERIFY(QDir(m_folders.path()).mkdir("sub"));
    // Of these two labels only one is listed below, since the first is among those that
    // noLabelsNoNext expects to be left out.
    QVERIFY(VexaLabel::save(other, LabelFixture::labels().mid(0, 2)));

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(source, DataSaveDlg::DataFileMode);
    // No rec.lab lies beside the recording this time, so nothing is loaded by itself.
    QVERIFY(dlg.ui.labelLabelsFile->text().isEmpty());
    QCOMPARE(dlg.ui.treeLabels->topLevelItemCount(), 0);
    // The button becomes usable only with the labels choice. Since click() does nothing on a
    // disabled button, the radio button has to be clicked first.
    QVERIFY(!dlg.ui.buttonLabelsFile->isEnabled());
    dlg.ui.radioLabels->click();

    answers.push(other);
    dlg.ui.buttonLabelsFile->click();
    const DialogSeam::Request &request = answers.requests().first();
    QCOMPARE(request.kind, DialogSeam::Request::OpenFile);
    QCOMPARE(request.title, QStringLiteral("Select labels file"));
    QCOMPARE(request.dir, m_folders.path());
    QCOMPARE(request.filter, QStringLiteral("Labels file (*.lab);;All files (*)"));
    QCOMPARE(dlg.ui.labelLabelsFile->text(), other);
    QCOMPARE(dlg.ui.treeLabels->topLevelItemCount(), 1);

    // Cancel changes nothing.
    dlg.ui.buttonLabelsFile->click();
    QCOMPARE(dlg.ui.labelLabelsFile->text(), other);
    QCOMPARE(dlg.ui.treeLabels->topLevelItemCount(), 1);
}

void TestDataSaveDlgRange::noLabelsNoNext_data()
{
    QTest::addColumn<QByteArray>("content"); // when no labels are given
    QTest::addColumn<QList<int>>("labels"); // of the fixture
    QTest::newRow("not a label file") << QByteArray("garbage\n\x01\x02") << QList<int>();
    QTest::newRow("empty") << QByteArray() << QList<int>();
    // Neither label may be listed. "rest" in labelsListed lasts exactly 1.000 s and is listed, so
    // the limit lies above 999 ms and no higher than 1 s.
    QTest::newRow("999 ms and a point") << QByteArray() << QList<int> {0, 2};
}

void TestDataSaveDlgRange::noLabelsNoNext()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, labels);
    const QString source = m_folders.write(single(10, 1000, 1, 100));
    const QString labelFile = m_folders.path() + "/rec.lab";
    // Rows without labels write their bytes as they are, which also covers a file of zero length.
    if (labels.isEmpty()) {
        QVERIFY(writeFileBytes(labelFile, content));
    } else {
        QList<VexaLabel> chosen;
        for (int i : labels)
            chosen << LabelFixture::labels().at(i);
        QVERIFY(VexaLabel::save(labelFile, chosen));
    }

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(source, DataSaveDlg::DataFileMode);
    // The file is named on the page even when it yields no labels.
    QCOMPARE(dlg.ui.labelLabelsFile->text(), labelFile);
    QCOMPARE(dlg.ui.treeLabels->topLevelItemCount(), 0);
    // Goes straight to the range page, without the steps before it.
    dlg.ui.stackMain->setCurrentIndex(DataSaveDlg::PageRange);
    dlg.ui.radioLabels->click();
    // With labels chosen and none listed there would be no fragment to save, so the wizard must
    // not go on.
    QVERIFY(!dlg.ui.buttonNext->isEnabled());
    // The block belongs to the labels choice, not to the page: going back to selected fragments
    // lifts it.
    dlg.ui.radioSelectedFragments->click();
    QVERIFY(dlg.ui.buttonNext->isEnabled());
    QVERIFY(answers.requests().isEmpty());
}

// Creates the QApplication that the dialog's widgets need before it runs the tests.
QTEST_MAIN(TestDataSaveDlgRange)
#include "tst_datasavedlgrange.moc"
