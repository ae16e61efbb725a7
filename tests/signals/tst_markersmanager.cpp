/*
 * Drives the labels manager dialog through its own widgets and checks the labels, table texts and
 * messages that come out. The usual path is setData() to fill the dialog, select() to pick table
 * rows, a change to the fields, a button click, and then labels() for the result in table order.
 * The tests share one header, loaded once from a recording that initTestCase() writes, and many
 * start from the five labels of sample(). Clicks that open a dialog need their answer queued in a
 * DialogAnswers object beforehand. The last test skips the dialog and checks labelDifferences()
 * directly.
 */
#include "comboinput.h"
#include "dialoganswers.h"
#include "labelchange.h"
#include "markersmanagerdlg.h"
#include "shownpositionrows.h"
#include "testrecording.h"
#include "vexalabeltemplateeditdlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The labels manager: the table, its sorting, the fields loaded from the
// selection, applying them to the selected labels, deleting and templates.
class TestMarkersManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void startingState();
    void table();
    void sorting_data();
    void sorting();
    void fieldsFromOneLabel_data();
    void fieldsFromOneLabel();
    void fieldsFromSeveralLabels();
    void apply_data();
    void apply();
    void applyRefusals_data();
    void applyRefusals();
    void pastLabelTimes_data();
    void pastLabelTimes();
    void unchangedTextsKeepStoredValues();
    void positionInShownUnits_data();
    void positionInShownUnits();
    void positionsInDifferentUnits();
    void pointsMovedKeepTheirNumbers();
    void refusedTimeChange();
    void signalOutsideTheFile();
    void deleteLabels_data();
    void deleteLabels();
    void fastTemplates();
    void editTemplates_data();
    void editTemplates();
    void colourDialog();
    void differences();

private:
    // Three signals; 100 packets of 100 ms: 10 s.
    VexaHeader m_header;
    // Holds the recording written by initTestCase(); the folder is removed together with the test
    // object.
    QTemporaryDir m_dir;

    static QList<VexaLabel> sample();
    static QList<LabelTemplate> templateList(int count);
    static QStringList names(const QList<VexaLabel> &labels);
    void select(MarkersManagerDlg &dlg, const QList<int> &rows) const;
    // Reads the colour from the Active group of the frame's palette, so the result does not depend
    // on whether the test window has the focus.
    static QColor frame(MarkersManagerDlg &dlg)
    {
        return dlg.frameColor->palette().brush(QPalette::Active, QPalette::Window).color();
    }
    // Finds the button by its object name, "buttonTemplate1" to "buttonTemplate10". Any other
    // number gives null, and the callers use the result without a check.
    static QToolButton *fastButton(MarkersManagerDlg &dlg, int k)
    {
        return dlg.findChild<QToolButton *>(QStringLiteral("buttonTemplate%1").arg(k));
    }
};

void TestMarkersManager::initTestCase()
{
    TestRecording::Recording r;
    // 100 packets put the end of the data at 10.000 s. The limits and messages in
    // applyRefusals_data() and the 9.9994 s row in apply_data() depend on this count.
    r.packetCount = 100;
    r.channels = {TestRecording::channel("Eye movement - horizontal", "eyex", 100, 1000, 1, 10, 2),
                  TestRecording::channel("Eye movement - vertical", "eyey", 100, 1000, 1, 10, 2),
                  TestRecording::channel("Light", "light", 10, 1000, 2, 1, 1)};
    const QString path = TestRecording::writeInto(m_dir.path(), r);
    // If this check fails, QtTest runs none of the test functions, so they can rely on a loaded
    // header.
    QVERIFY(m_header.load(VexaString(path)));
}

void TestMarkersManager::init()
{
    // Runs before each test function and data row. table() leaves the default locale German, and
    // the tests after it expect a decimal point.
    QLocale::setDefault(QLocale::c());
}

// Names A..E: a point, a signal line, a time line, a signal period, a time period.
QList<VexaLabel> TestMarkersManager::sample()
{
    // The list is deliberately not in time order: the starts are 4, 1, 2.5, 3 and 0.5 s, so the
    // table shows E, B, C, D, A. Positions in this list and table rows are therefore different
    // numbers. The final true makes E a time period; without it, its arguments would have the form
    // of B and mean a signal line on signal 500 at 9000 ms.
    return {VexaLabel(1u, 4000u, 123.456789, QStringLiteral("A"), QStringLiteral("pt"),
                      QColor(200, 0, 0)),
            VexaLabel(0u, 1000u, QStringLiteral("B"), QStringLiteral("sl"), QColor(0, 0, 200)),
            VexaLabel(2500u, QStringLiteral("C"), QStringLiteral("tl"), QColor(0, 200, 0)),
            VexaLabel(2u, 3000u, 6000u, QStringLiteral("D"), QStringLiteral("sp"),
                      QColor(10, 10, 10)),
            VexaLabel(500u, 9000u, QStringLiteral("E"), QStringLiteral("tp"), QColor(250, 250, 0),
                      true)};
}

QList<LabelTemplate> TestMarkersManager::templateList(int count)
{
    QList<LabelTemplate> list;
    // Counting from 1 makes "T2" entry 2 of the template combo, after its empty entry 0, but
    // element 1 of this list. The remainder keeps the hue below 360, as fromHsv() requires:
    // template 12 gets 360 % 360 = 0.
    for (int i = 1; i <= count; ++i)
        list.append({QStringLiteral("T%1").arg(i), QStringLiteral("name %1").arg(i),
                     QStringLiteral("description %1").arg(i),
                     QColor::fromHsv((i * 30) % 360, 255, 200)});
    return list;
}

QStringList TestMarkersManager::names(const QList<VexaLabel> &labels)
{
    QStringList list;
    for (const VexaLabel &l : labels)
        list << l.name();
    return list;
}

// Selects the rows (in the table's current order), in that order.
void TestMarkersManager::select(MarkersManagerDlg &dlg, const QList<int> &rows) const
{
    // Clearing first keeps an earlier selection from being added to. Selecting item by item also
    // allows rows that are apart, which the contiguous mode does not let a user pick with the
    // mouse. A row number means whatever label stands there now, so it can mean another one after
    // a change that sorts the table again.
    dlg.treeWidget->clearSelection();
    for (int row : rows)
        dlg.treeWidget->topLevelItem(row)->setSelected(true);
}

void TestMarkersManager::startingState()
{
    // No setData() call here: these are the values the dialog has on its own.
    MarkersManagerDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Labels manager"));
    QCOMPARE(dlg.treeWidget->columnCount(), 8);
    QStringList headers;
    for (int c = 0; c < 8; ++c)
        headers << dlg.treeWidget->headerItem()->text(c);
    QCOMPARE(headers, QStringList({"Time", "Duration", "Type", "Name", "Signal", "Position",
                                   "Color", "Description"}));
    QCOMPARE(dlg.treeWidget->sortColumn(), 0);
    QCOMPARE(dlg.treeWidget->selectionMode(), QAbstractItemView::ContiguousSelection);
    QStringList types;
    // The order matters to other tests, which choose a type by its index: 2 is "Time line", 3
    // "Signal period" and 4 "Time period".
    for (int i = 0; i < dlg.comboType->count(); ++i)
        types << dlg.comboType->itemText(i);
    QCOMPARE(types, QStringList({"Point", "Signal line", "Time line", "Signal period",
                                 "Time period", "<keep>"}));
    // The one entry is the empty one that stands for no template.
    QCOMPARE(dlg.comboTemplate->count(), 1);
    for (int k = 1; k <= 10; ++k)
        QVERIFY(!fastButton(dlg, k)->isEnabled());
    QVERIFY(dlg.templates().isEmpty());
}

void TestMarkersManager::table()
{
    // The table must follow the default locale, hence the decimal commas expected in the rows
    // below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MarkersManagerDlg dlg;
    dlg.setData(sample(), m_header, {});
    // The three signals take entries 0 to 2, followed by "<not used>" at 3 and "<keep>" at 4.
    // Other tests use these indexes as plain numbers.
    QCOMPARE(dlg.comboSignal->count(), 5);
    QCOMPARE(dlg.comboSignal->itemText(1), QStringLiteral("Eye movement - vertical"));
    QCOMPARE(dlg.comboSignal->itemText(3), QStringLiteral("<not used>"));
    QCOMPARE(dlg.comboSignal->itemText(4), QStringLiteral("<keep>"));
    QVERIFY(dlg.treeWidget->selectedItems().isEmpty());

    // Sorted by time: E (0.5), B (1), C (2.5), D (3), A (4).
    QCOMPARE(names(dlg.labels()), QStringList({"E", "B", "C", "D", "A"}));
    // The colour column has no text, because the colour is held as a decoration. Points and lines
    // show a duration of 0,000, and 123.456789 is shown with six significant digits as 123,457.
    const QStringList rows[] = {
        {"0,500", "8,500", "Time period", "E", "", "", "", "tp"},
        {"1,000", "0,000", "Signal line", "B", "Eye movement - horizontal", "", "", "sl"},
        {"2,500", "0,000", "Time line", "C", "", "", "", "tl"},
        {"3,000", "3,000", "Signal period", "D", "Light", "", "", "sp"},
        {"4,000", "0,000", "Point", "A", "Eye movement - vertical", "123,457", "", "pt"}};
    for (int r = 0; r < 5; ++r) {
        const QTreeWidgetItem *item = dlg.treeWidget->topLevelItem(r);
        QStringList texts;
        for (int c = 0; c < 8; ++c)
            texts << item->text(c);
        QCOMPARE(texts, rows[r]);
    }
    const QTreeWidgetItem *a = dlg.treeWidget->topLevelItem(4);
    QCOMPARE(a->data(6, Qt::DecorationRole).value<QColor>(), QColor(200, 0, 0));
    // Sorting uses values kept apart from the shown text: the colour as a number, the position
    // unrounded, and -1 as the signal of a label that has none. Sorting by text would put "10"
    // before "9".
    QCOMPARE(a->data(6, LabelItem::SortRole).toUInt(), QColor(200, 0, 0).rgba());
    QCOMPARE(a->data(5, LabelItem::SortRole).toDouble(), 123.456789);
    QCOMPARE(dlg.treeWidget->topLevelItem(0)->data(4, LabelItem::SortRole).toInt(), -1);
    QCOMPARE(int(a->textAlignment(0)), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(int(a->textAlignment(3)), int(Qt::AlignCenter));
    QCOMPARE(int(a->textAlignment(7)), int(Qt::AlignLeft | Qt::AlignVCenter));
}

void TestMarkersManager::sorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending"); // empty where keys tie
    QTest::addColumn<QString>("last");
    QTest::newRow("time") << 0 << QStringList({"E", "B", "C", "D", "A", "a"}) << "a";
    // The points and lines all last 0 s, so their order among themselves is not fixed. Only E,
    // with 8.5 s, has a certain place.
    QTest::newRow("duration") << 1 << QStringList() << "E";
    QTest::newRow("type") << 2 << QStringList() << "E";
    // Capitals come before small letters, so "a" follows "E" instead of standing next to "A".
    QTest::newRow("name, case-sensitive") << 3 << QStringList({"A", "B", "C", "D", "E", "a"})
                                          << "a";
    // C and E have no signal and sort with -1, before signal 0 of B and "a", then A on 1 and D on
    // 2.
    QTest::newRow("signal, time labels first") << 4 << QStringList() << "D";
    QTest::newRow("position") << 5 << QStringList() << "A";
    // With equal alpha, red weighs most, then green, then blue: B is 0xff0000c8, C 0xff00c800, D
    // 0xff0a0a0a, A 0xffc80000, "a" 0xffd20000 and E 0xfffafa00.
    QTest::newRow("colour by 0xAARRGGBB") << 6 << QStringList({"B", "C", "D", "A", "a", "E"})
                                          << "E";
}

void TestMarkersManager::sorting()
{
    QFETCH(int, column);
    QFETCH(QStringList, ascending);
    QFETCH(QString, last);
    QList<VexaLabel> labels = sample();
    // The sixth label has a small-letter name, the latest start, a negative position and a red
    // just above A's, which gives it a definite place in the time, name and colour orders.
    labels << VexaLabel(0u, 9500u, -2.0, QStringLiteral("a"), QString(), QColor(210, 0, 0));
    MarkersManagerDlg dlg;
    dlg.setData(labels, m_header, {});
    dlg.treeWidget->sortByColumn(column, Qt::AscendingOrder);
    if (!ascending.isEmpty())
        QCOMPARE(names(dlg.labels()), ascending);
    // The largest key is held by a single label in each column tested, so the last row is certain
    // even where smaller keys tie. The same label must come first in descending order.
    QCOMPARE(names(dlg.labels()).last(), last);
    // Keys never decrease down the table, compared as the column's kind.
    for (int row = 1; row < dlg.treeWidget->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *above = dlg.treeWidget->topLevelItem(row - 1);
        const QTreeWidgetItem *below = dlg.treeWidget->topLevelItem(row);
        // The items compare by the tree's current sort column. Asking that the lower row is not
        // less, rather than that it is greater, lets equal keys pass.
        QVERIFY(!(*below < *above));
    }
    // Two labels have no signal, so rows 0 and 1 both carry -1; checking row 1 covers the pair.
    if (column == 4)
        QCOMPARE(dlg.treeWidget->topLevelItem(1)->data(4, LabelItem::SortRole).toInt(), -1);
    dlg.treeWidget->sortByColumn(column, Qt::DescendingOrder);
    QCOMPARE(names(dlg.labels()).first(), last);
}

void TestMarkersManager::fieldsFromOneLabel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    // This is an index in the signal combo. For the time labels it is 3, "<not used>", which here
    // comes right after the three signals.
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("position");
    QTest::newRow("point") << "A" << "Point" << 1 << "4.000" << "<not used>" << "123.457";
    QTest::newRow("signal line") << "B" << "Signal line" << 0 << "1.000" << "<not used>"
                                 << "<not used>";
    QTest::newRow("time line") << "C" << "Time line" << 3 << "2.500" << "<not used>"
                               << "<not used>";
    QTest::newRow("signal period") << "D" << "Signal period" << 2 << "3.000" << "6.000"
                                   << "<not used>";
    QTest::newRow("time period") << "E" << "Time period" << 3 << "0.500" << "9.000"
                                 << "<not used>";
}

void TestMarkersManager::fieldsFromOneLabel()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(int, signal);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, position);
    MarkersManagerDlg dlg;
    const QList<VexaLabel> labels = sample();
    dlg.setData(labels, m_header, {});
    // The row is looked up by name because the table is sorted by time: A is first in sample() but
    // stands in row 4.
    const int row = names(dlg.labels()).indexOf(name);
    select(dlg, {row});
    const VexaLabel label = dlg.labels().at(row);
    QCOMPARE(dlg.comboType->currentText(), type);
    QCOMPARE(dlg.editName->text(), name);
    QCOMPARE(dlg.editDescription->text(), label.description());
    QVERIFY(dlg.labelKeepColor->isHidden());
    QCOMPARE(frame(dlg), label.color());
    QCOMPARE(dlg.comboSignal->currentIndex(), signal);
    QCOMPARE(dlg.editStartTime->text(), start);
    QCOMPARE(dlg.editEndTime->text(), end);
    QCOMPARE(dlg.editPosition->text(), position);

    // Typed texts go back to the label's values on "Reset changes".
    dlg.editName->setText(QStringLiteral("typed"));
    // A valid time is typed on purpose, so that the reset has to undo a usable value and not just
    // a faulty one.
    dlg.editStartTime->setText(QStringLiteral("1"));
    dlg.buttonResetProperties->click();
    QCOMPARE(dlg.editName->text(), name);
    QCOMPARE(dlg.editStartTime->text(), start);
    // With nothing selected the typed texts stay.
    dlg.editName->setText(QStringLiteral("typed"));
    dlg.treeWidget->clearSelection();
    dlg.buttonResetProperties->click();
    QCOMPARE(dlg.editName->text(), QStringLiteral("typed"));
}

void TestMarkersManager::fieldsFromSeveralLabels()
{
    MarkersManagerDlg dlg;
    QList<VexaLabel> labels;
    // All three share the type, description and end time. P and Q also share signal and colour,
    // while R differs in both. The starts ascend, so rows 0, 1 and 2 are P, Q and R.
    labels << VexaLabel(0u, 1000u, 3000u, QStringLiteral("P"), QStringLiteral("same"),
                        QColor(Qt::red));
    labels << VexaLabel(0u, 2000u, 3000u, QStringLiteral("Q"), QStringLiteral("same"),
                        QColor(Qt::red));
    labels << VexaLabel(1u, 2500u, 3000u, QStringLiteral("R"), QStringLiteral("same"),
                        QColor(Qt::blue));
    dlg.setData(labels, m_header, {});
    // Only the name and the start differ between P and Q, so these two fields show "<keep>" and
    // the others show the common value.
    select(dlg, {0, 1});
    QCOMPARE(dlg.comboType->currentText(), QStringLiteral("Signal period"));
    QCOMPARE(dlg.editName->text(), QStringLiteral("<keep>"));
    QCOMPARE(dlg.editDescription->text(), QStringLiteral("same"));
    QVERIFY(dlg.labelKeepColor->isHidden());
    QCOMPARE(dlg.comboSignal->currentIndex(), 0);
    QCOMPARE(dlg.editStartTime->text(), QStringLiteral("<keep>"));
    QCOMPARE(dlg.editEndTime->text(), QStringLiteral("3.000"));
    QCOMPARE(dlg.editPosition->text(), QStringLiteral("<not used>"));

    // Q is red on signal 0 and R is blue on signal 1. The colour field has no text to hold
    // "<keep>", so a separate label shows it over the frame.
    select(dlg, {1, 2});
    QVERIFY(!dlg.labelKeepColor->isHidden());
    QCOMPARE(frame(dlg), QColor(Qt::red)); // the first selected label's colour
    QCOMPARE(dlg.comboSignal->currentText(), QStringLiteral("<keep>"));

    // Mixed kinds: a point with a period differs in end time and position.
    MarkersManagerDlg mixed;
    mixed.setData(sample(), m_header, {});
    select(mixed, {3, 4}); // D (signal period) and A (point)
    QCOMPARE(mixed.comboType->currentText(), QStringLiteral("<keep>"));
    // The point has no end time to compare with the 6.000 s of D, and D has no position, so both
    // fields count as different rather than as not used.
    QCOMPARE(mixed.editEndTime->text(), QStringLiteral("<keep>"));
    QCOMPARE(mixed.editPosition->text(), QStringLiteral("<keep>"));
}

// One period (P: 1..3 s on signal 0) and one point (Q: 2 s, 5.5 on signal 1)
// are selected; the fields are set as the row says and applied.
void TestMarkersManager::apply_data()
{
    QTest::addColumn<QStringList>("fields"); // field=value, applied in order
    QTest::addColumn<QString>("expectedP");
    QTest::addColumn<QString>("expectedQ");
    QTest::addColumn<bool>("refused"); // the timing warning instead of the success message
    // The parts are type, name, description, colour, position, signal, start and end in ms, as
    // apply() joins them. A point's end time is stored as 1, hence the last part of Q.
    const QString p0 = "signal_period;P;pdesc;#ff0000;0;0;1000;3000";
    const QString q0 = "point;Q;qdesc;#0000ff;5.5;1;2000;1";
    QTest::newRow("nothing entered") << QStringList() << p0 << q0 << false;
    QTest::newRow("name only") << QStringList({"name=Renamed"})
                               << "signal_period;Renamed;pdesc;#ff0000;0;0;1000;3000"
                               << "point;Renamed;qdesc;#0000ff;5.5;1;2000;1" << false;
    // An empty text is applied and clears the description. Only "<keep>" leaves a field alone.
    QTest::newRow("empty description is a value")
        << QStringList({"description="}) << "signal_period;P;;#ff0000;0;0;1000;3000"
        << "point;Q;;#0000ff;5.5;1;2000;1" << false;
    QTest::newRow("typed <keep> keeps") << QStringList({"name=<keep>"}) << p0 << q0 << false;
    QTest::newRow("signal") << QStringList({"signal=2"})
                            << "signal_period;P;pdesc;#ff0000;0;2;1000;3000"
                            << "point;Q;qdesc;#0000ff;5.5;2;2000;1" << false;
    // Entry 3 of the signal combo is "<not used>". It must not be stored as signal number 3.
    QTest::newRow("<not used> signal keeps") << QStringList({"signal=3"}) << p0 << q0 << false;
    // Only the type changes. The signal, the position and the end time stay stored although a time
    // line uses none of them.
    QTest::newRow("type") << QStringList({"type=2"})
                          << "time_line;P;pdesc;#ff0000;0;0;1000;3000"
                          << "time_line;Q;qdesc;#0000ff;5.5;1;2000;1" << false;
    QTest::newRow("colour") << QStringList({"color=#00ff00"})
                            << "signal_period;P;pdesc;#00ff00;0;0;1000;3000"
                            << "point;Q;qdesc;#00ff00;5.5;1;2000;1" << false;
    // The end of 2 s goes to the period alone. Q is a point, so it takes the start and keeps its
    // stored end of 1.
    QTest::newRow("both times") << QStringList({"start=0.25", "end=2"})
                                << "signal_period;P;pdesc;#ff0000;0;0;250;2000"
                                << "point;Q;qdesc;#0000ff;5.5;1;250;1" << false;
    // Only an end before the start is refused, so a period may have zero length.
    QTest::newRow("equal times pass") << QStringList({"start=2.5", "end=2.5"})
                                      << "signal_period;P;pdesc;#ff0000;0;0;2500;2500"
                                      << "point;Q;qdesc;#0000ff;5.5;1;2500;1" << false;
    // Times are rounded to whole milliseconds: 0.0005 s is 0.5 ms and is stored as 1.
    QTest::newRow("start only") << QStringList({"start=0.0005"})
                                << "signal_period;P;pdesc;#ff0000;0;0;1;3000"
                                << "point;Q;qdesc;#0000ff;5.5;1;1;1" << false;
    // 9999.4 ms rounds down to 9999, still inside the 10 s of data. Compare the refused 9.9996 in
    // applyRefusals_data().
    QTest::newRow("end only") << QStringList({"end=9.9994"})
                              << "signal_period;P;pdesc;#ff0000;0;0;1000;9999" << q0 << false;
    // An entered position is also stored in the period, although a period shows none.
    QTest::newRow("position, negative") << QStringList({"position=-7.125"})
                                        << "signal_period;P;pdesc;#ff0000;-7.125;0;1000;3000"
                                        << "point;Q;qdesc;#0000ff;-7.125;1;2000;1" << false;
    // A point becomes a period only with an end entered, not before its start.
    QTest::newRow("type period, no times")
        << QStringList({"type=4", "name=N"}) << "time_period;N;pdesc;#ff0000;0;0;1000;3000"
        << "point;N;qdesc;#0000ff;5.5;1;2000;1" << true;
    // P takes the new start and type. Q has no end to make a period of, so its type and its start
    // both stay as they were, not just one of them.
    QTest::newRow("type period, start only")
        << QStringList({"type=3", "start=0.5"}) << "signal_period;P;pdesc;#ff0000;0;0;500;3000"
        << "point;Q;qdesc;#0000ff;5.5;1;2000;1" << true;
    // The end of 1500 ms fits P, which starts at 1000, but lies before Q's start at 2000. Q is
    // left a point and the warning is shown.
    QTest::newRow("type period, end before the point")
        << QStringList({"type=3", "end=1.5"}) << "signal_period;P;pdesc;#ff0000;0;0;1000;1500"
        << "point;Q;qdesc;#0000ff;5.5;1;2000;1" << true;
    // Without a typed start each label keeps its own, so Q becomes a period from 2000 to 4000 ms.
    QTest::newRow("type period, end only")
        << QStringList({"type=4", "end=4"}) << "time_period;P;pdesc;#ff0000;0;0;1000;4000"
        << "time_period;Q;qdesc;#0000ff;5.5;1;2000;4000" << false;
    QTest::newRow("type period, both times")
        << QStringList({"type=3", "start=0.5", "end=4"})
        << "signal_period;P;pdesc;#ff0000;0;0;500;4000"
        << "signal_period;Q;qdesc;#0000ff;5.5;1;500;4000" << false;
}

void TestMarkersManager::apply()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, expectedP);
    QFETCH(QString, expectedQ);
    QFETCH(bool, refused);
    MarkersManagerDlg dlg;
    // P starts before Q, so they are rows 0 and 1 until something is applied.
    dlg.setData({VexaLabel(0u, 1000u, 3000u, QStringLiteral("P"), QStringLiteral("pdesc"),
                           QColor(Qt::red)),
                 VexaLabel(1u, 2000u, 5.5, QStringLiteral("Q"), QStringLiteral("qdesc"),
                           QColor(Qt::blue))},
                m_header, {});
    select(dlg, {0, 1});
    for (const QString &f : fields) {
        const QString key = f.section(QLatin1Char('='), 0, 0);
        // Takes all text after the first equals sign, which gives an empty value for
        // "description=".
        const QString value = f.section(QLatin1Char('='), 1);
        if (key == QLatin1String("name"))
            dlg.editName->setText(value);
        else if (key == QLatin1String("description"))
            dlg.editDescription->setText(value);
        else if (key == QLatin1String("signal"))
            dlg.comboSignal->setCurrentIndex(value.toInt());
        else if (key == QLatin1String("type"))
            dlg.comboType->setCurrentIndex(value.toInt());
        else if (key == QLatin1String("start"))
            dlg.editStartTime->setText(value);
        else if (key == QLatin1String("end"))
            dlg.editEndTime->setText(value);
        else if (key == QLatin1String("position"))
            dlg.editPosition->setText(value);
        else if (key == QLatin1String("color")) {
            // The colour dialog gets its own answers object, gone at the end of this block. The
            // one created after the loop therefore counts just the message from the apply button.
            DialogAnswers colour;
            colour.push(QColor(value));
            dlg.buttonColor->click();
        }
    }
    DialogAnswers dialogs;
    dialogs.push(QMessageBox::Ok);
    dlg.buttonApplyProperties->click();
    // One click gives one message for the whole selection, not one for each label.
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().icon,
             refused ? QMessageBox::Warning : QMessageBox::Information);
    QCOMPARE(dialogs.requests().first().text,
             refused ? QStringLiteral("Some start/end time changes has not been done\ndue to "
                                      "inconsistency in timing\n(start time cannot be greater "
                                      "than end time)!")
                     : QStringLiteral("Succesfully updated 2 label(s)!"));
    QCOMPARE(dialogs.requests().first().title, QStringLiteral("Labels manager"));

    QStringList actual;
    const QList<VexaLabel> labels = dlg.labels();
    for (const VexaLabel &l : labels)
        actual << QStringList({VexaLabel::typeToString(l.type()), l.name(), l.description(),
                               l.color().name(), QString::number(l.position()),
                               QString::number(l.signal()), QString::number(l.startTime()),
                               QString::number(l.endTime())})
                      .join(QLatin1Char(';'));
    // The labels are looked for anywhere in the list. Applying may sort them again, and where both
    // get the same start, as with "start=0.25", their order is not certain.
    QVERIFY2(actual.contains(expectedP), qPrintable(actual.join(QLatin1Char('|'))));
    QVERIFY2(actual.contains(expectedQ), qPrintable(actual.join(QLatin1Char('|'))));
}

void TestMarkersManager::applyRefusals_data()
{
    // In the first three columns an empty text means that the field is left as shown, not that it
    // is cleared.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("message");
    const QString startFormat
        = "Start time value has invalid format (should be positive time in seconds)!";
    const QString endFormat
        = "End time value has invalid format (should be positive time in seconds)!";
    QTest::newRow("negative start") << "-1" << "" << "" << startFormat;
    QTest::newRow("start not a number") << "abc" << "" << "" << startFormat;
    // The limit itself is already too late: with 10 s of data the last start accepted is 9.999 s.
    QTest::newRow("start at the end of the data")
        << "10" << "" << "" << "Start time value exceed maximum data time (10.000 s)!";
    // The check counts the rounded time: 9999.6 ms becomes 10000, which equals the limit.
    QTest::newRow("start rounds to the end")
        << "9.9996" << "" << "" << "Start time value exceed maximum data time (10.000 s)!";
    // Such a number fits no 32-bit count of milliseconds, so it has to be turned down as a
    // floating-point value, before any conversion.
    QTest::newRow("huge start") << "1e300" << ""
                                << "" << "Start time value exceed maximum data time (10.000 s)!";
    QTest::newRow("end not a number") << "" << "x" << "" << endFormat;
    QTest::newRow("end beyond the data")
        << "" << "12" << "" << "End time value exceed maximum data time (10.000 s)!";
    QTest::newRow("end before start")
        << "5" << "4.999" << "" << "End time must be greater than start time!";
    // Only the end is typed. It is compared with the label's own start of 1 s, so 0.5 s is
    // refused.
    QTest::newRow("end before the shown start")
        << "" << "0.5" << "" << "End time must be greater than start time!";
    QTest::newRow("position not a number") << "" << "" << "1.2.3" << "Position value has invalid format!";
    // Both texts are wrong, and a single message is expected, the one for the start.
    QTest::newRow("start checked before position")
        << "-2" << "" << "zz" << startFormat;
    // QLocale reads these as numbers; no time or position can be one.
    for (const char *text : {"inf", "-inf", "nan"}) {
        QTest::addRow("start %s", text) << text << ""
                                        << "" << startFormat;
        QTest::addRow("end %s", text) << "" << text << "" << endFormat;
        QTest::addRow("position %s", text) << ""
                                           << "" << text << "Position value has invalid format!";
    }
}

void TestMarkersManager::applyRefusals()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, position);
    QFETCH(QString, message);
    MarkersManagerDlg dlg;
    // The start of 1 s and the end of 3 s are what the rows with just one typed time are checked
    // against.
    const QList<VexaLabel> labels {VexaLabel(0u, 1000u, 3000u, QStringLiteral("P"), QString(),
                                             QColor(Qt::red))};
    dlg.setData(labels, m_header, {});
    select(dlg, {0});
    // A valid change goes along with the faulty one. The name must still be "P" afterwards, which
    // shows that the fields are checked before any of them is applied.
    dlg.editName->setText(QStringLiteral("changed"));
    if (!start.isEmpty())
        dlg.editStartTime->setText(start);
    if (!end.isEmpty())
        dlg.editEndTime->setText(end);
    if (!position.isEmpty())
        dlg.editPosition->setText(position);
    DialogAnswers dialogs;
    dialogs.push(QMessageBox::Ok);
    dlg.buttonApplyProperties->click();
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().icon, QMessageBox::Warning);
    QCOMPARE(dialogs.requests().first().text, message);
    // A field that cannot be read stops the whole change, unlike a timing conflict of a single
    // label, where the other properties are still applied; see refusedTimeChange().
    QCOMPARE(dlg.labels().first().name(), QStringLiteral("P"));
    QCOMPARE(dlg.labels().first().startTime(), 1000u);
}

// A recording of 60 days runs past the last time a label holds (2^32 - 1 ms):
// a later time is refused with that limit, never wrapped (4329642.5 s once
// became 34675.220 s) nor cut.
void TestMarkersManager::pastLabelTimes_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // An empty message stands for a time that is accepted; pastLabelTimes() then expects the
    // success icon.
    QTest::addColumn<QString>("message");
    QTest::addColumn<uint>("startMs");
    QTest::addColumn<uint>("endMs");

    // 4329642.5 s is 4329642500 ms, more than the largest 32-bit value of 4294967295. The limit in
    // the message is one millisecond past that value, because a time equal to the limit is refused
    // too.
    QTest::newRow("start at 50 days")
        << "4329642.5"
        << ""
        << "Start time value exceed maximum data time (4294967.296 s)!" << 1000u << 3000u;
    QTest::newRow("end at 50 days")
        << ""
        << "4329642.5"
        << "End time value exceed maximum data time (4294967.296 s)!" << 1000u << 3000u;
    // 4294967.295 s is exactly 4294967295 ms, the largest value that still fits.
    QTest::newRow("end at the last time") << ""
                                          << "4294967.295"
                                          << "" << 1000u << 4294967295u;
    QTest::newRow("both at the last time") << "4294967.295"
                                           << "4294967.295"
                                           << "" << 4294967295u << 4294967295u;
}

void TestMarkersManager::pastLabelTimes()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    // The header is built in memory, so no file of 60 days has to be written. One sample per
    // packet at one sample in 1000 ms makes each packet last a second.
    SignalDescriptor signal;
    signal.name = VexaString("Light");
    signal.freqSamples = 1;
    signal.freqPeriodMs = 1000;
    signal.samplesPerPacket = 1;
    signal.sampleSize = 2;
    signal.valueType = 2;
    VexaHeader header;
    header.setSignalCount(1);
    header.setSignal(0, signal);
    // 60 * 86400 packets of one second are 5184000000 ms. The data is then longer than a label
    // time can express, and the limit comes from the label's range, not from the recording.
    header.setPacketCount(60 * 86400);
    MarkersManagerDlg dlg;
    dlg.setData({VexaLabel(0u, 1000u, 3000u, QStringLiteral("P"), QString(), Qt::red)}, header, {});
    select(dlg, {0});
    if (!start.isEmpty())
        dlg.editStartTime->setText(start);
    if (!end.isEmpty())
        dlg.editEndTime->setText(end);
    DialogAnswers dialogs;
    dialogs.push(QMessageBox::Ok);
    dlg.buttonApplyProperties->click();
    QCOMPARE(dialogs.requests().size(), 1);
    if (!message.isEmpty())
        QCOMPARE(dialogs.requests().first().text, message);
    else
        QCOMPARE(dialogs.requests().first().icon, QMessageBox::Information);
    // QTEST compares with the value of the named data column, so on a refusal these two lines
    // check that the old times are still there.
    QTEST(dlg.labels().first().startTime(), "startMs");
    QTEST(dlg.labels().first().endTime(), "endMs");
}

// A point's position as the plot of its signal shows it, in the table and
// the field, with the plot's unit; a typed position is stored raw, one left
// as shown keeps its exact raw value, or on another signal the number shown,
// in that signal's units.
void TestMarkersManager::positionInShownUnits_data()
{
    // The columns and rows come from a helper, and the test reads them back through its fetch(). A
    // change to the columns has to be made there.
    ShownPositionRows::addColumns();
    ShownPositionRows::addRows();
}

void TestMarkersManager::positionInShownUnits()
{
    const ShownPositionRows::Row r = ShownPositionRows::fetch();
    MarkersManagerDlg dlg;
    dlg.setData({VexaLabel(1u, 4000u, 1000.0, QStringLiteral("A"), QString(), Qt::red)}, m_header,
                {}, r.scales());
    DialogAnswers dialogs;
    // The test applies twice, so one answer is set for all dialogs instead of a queue of single
    // ones.
    dialogs.setFallback([](DialogSeam::Request &) { return QVariant(QMessageBox::Ok); });
    QTreeWidgetItem *row = dlg.treeWidget->topLevelItem(0);
    // In its own signal's unit until it moves.
    const QString unit = r.scale().unitText();
    // The table writes the unit after the number with a space between, and nothing at all when the
    // signal has no unit.
    QCOMPARE(row->text(5), unit.isEmpty() ? r.managerText : r.managerText + ' ' + unit);
    select(dlg, {0});
    QCOMPARE(dlg.editPosition->text(), r.managerText);
    // Choosing another signal changes the unit beside the field at once, before anything is
    // applied.
    if (r.moved)
        dlg.comboSignal->setCurrentIndex(r.signal());
    QCOMPARE(dlg.labelPositionUnit->text(), r.unitText);

    // Only the name is edited here, so the position must come out as the row's kept value: nothing
    // may be read back from the rounded text on an unmoved point.
    dlg.editName->setText(QStringLiteral("renamed"));
    dlg.buttonApplyProperties->click();
    QCOMPARE(dlg.labels().first().signal(), uint(r.signal()));
    QCOMPARE(dlg.labels().first().position(), r.kept);
    // The item pointer taken before the click is used again, so applying has to update the row in
    // place rather than build a new one.
    QCOMPARE(row->text(5), r.managerColumn(r.managerText));
    QCOMPARE(dlg.labelPositionUnit->text(), r.unitText);

    dlg.editPosition->setText(QStringLiteral("250"));
    dlg.buttonApplyProperties->click();
    QCOMPARE(dlg.labels().first().position(), r.stored);
    QCOMPARE(row->text(5), r.managerColumn(QStringLiteral("250")));
}

// Points on plots that show different units: the same number is no common
// position, and a typed one goes to each in its own plot's units.
void TestMarkersManager::positionsInDifferentUnits()
{
    MarkersManagerDlg dlg;
    // The scales are listed by signal number. The first shows raw values; the second has 2 raw
    // units to a degree, so raw 500 on signal 0 and raw 1000 on signal 1 both read as 500.
    dlg.setData({VexaLabel(0u, 1000u, 500.0, QStringLiteral("raw"), QString(), Qt::red),
                 VexaLabel(1u, 2000u, 1000.0, QStringLiteral("deg"), QString(), Qt::red)},
                m_header, {}, {PositionScale(), PositionScale(2.0, 0.0, QStringLiteral("deg"))});
    DialogAnswers dialogs;
    dialogs.setFallback([](DialogSeam::Request &) { return QVariant(QMessageBox::Ok); });
    select(dlg, {0, 1});
    QCOMPARE(dlg.editPosition->text(), QStringLiteral("<keep>"));
    QCOMPARE(dlg.labelPositionUnit->text(), QString());
    dlg.editPosition->setText(QStringLiteral("10"));
    dlg.buttonApplyProperties->click();
    // The typed 10 is converted for each label on its own: 10 * 1 = 10 raw on signal 0 and 10 * 2
    // = 20 raw on signal 1.
    QCOMPARE(dlg.labels().at(0).position(), 10.0);
    QCOMPARE(dlg.labels().at(1).position(), 20.0);
}

// Points in different units moved together to another signal: each keeps
// the number it showed, now in that signal's unit; a line has no position.
void TestMarkersManager::pointsMovedKeepTheirNumbers()
{
    MarkersManagerDlg dlg;
    // The points show 500 and 3000 / 2 = 1500 deg before the move. The line takes part to show
    // that a label without a position is moved without gaining one.
    dlg.setData({VexaLabel(0u, 1000u, 500.0, QStringLiteral("raw"), QString(), Qt::red),
                 VexaLabel(1u, 2000u, 3000.0, QStringLiteral("deg"), QString(), Qt::red),
                 VexaLabel(0u, 3000u, QStringLiteral("line"), QString(), Qt::red)},
                m_header, {},
                {PositionScale(), PositionScale(2.0, 0.0, QStringLiteral("deg")),
                 PositionScale(50.0, 0.0, QStringLiteral("mm"))});
    DialogAnswers dialogs;
    dialogs.setFallback([](DialogSeam::Request &) { return QVariant(QMessageBox::Ok); });
    select(dlg, {0, 1, 2});
    QCOMPARE(dlg.editPosition->text(), QStringLiteral("<keep>"));
    QCOMPARE(dlg.labelPositionUnit->text(), QString());
    // With one target signal for all labels there is a common unit again, although the position
    // field still says "<keep>".
    dlg.comboSignal->setCurrentIndex(2);
    QCOMPARE(dlg.labelPositionUnit->text(), QStringLiteral("[mm]"));
    dlg.buttonApplyProperties->click();
    const QList<VexaLabel> labels = dlg.labels();
    for (const VexaLabel &label : labels)
        QCOMPARE(label.signal(), 2u);
    // The number shown stays and the raw value changes: with 50 raw units to a millimetre, 500
    // becomes 25000 and 1500 becomes 75000.
    QCOMPARE(labels.at(0).position(), 25000.0);
    QCOMPARE(labels.at(1).position(), 75000.0);
    QVERIFY(labels.at(2).positionText().isEmpty());
    QCOMPARE(dlg.treeWidget->topLevelItem(1)->text(5), QStringLiteral("1500 [mm]"));
    // Back to "<keep>": the unit the selection showed.
    dlg.comboSignal->setCurrentIndex(dlg.comboSignal->count() - 1);
    QCOMPARE(dlg.labelPositionUnit->text(), QString());
}

// Texts left as shown keep the stored values: no rounding of positions to
// six digits, and a label past this file's end can still be renamed.
void TestMarkersManager::unchangedTextsKeepStoredValues()
{
    MarkersManagerDlg dlg;
    // The second label lies at 20 to 25 s, past the 10 s of data. Typing such times would be
    // refused, so the renaming works only if texts that were not changed are not checked.
    dlg.setData({VexaLabel(1u, 4000u, 123.456789, QStringLiteral("A"), QString(), Qt::red),
                 VexaLabel(0u, 20000u, 25000u, QStringLiteral("Late"), QString(), Qt::red)},
                m_header, {});
    DialogAnswers dialogs;
    dialogs.setFallback([](DialogSeam::Request &) { return QVariant(QMessageBox::Ok); });
    for (int row = 0; row < 2; ++row) {
        select(dlg, {row});
        dlg.editName->setText(QStringLiteral("renamed %1").arg(row));
        dlg.buttonApplyProperties->click();
        QCOMPARE(dialogs.requests().last().icon, QMessageBox::Information);
    }
    const QList<VexaLabel> labels = dlg.labels();
    // The field showed 123.457. Storing that text would lose the last digits, so the exact value
    // proves that it was not read back.
    QCOMPARE(labels.at(0).position(), 123.456789);
    QCOMPARE(labels.at(0).name(), QStringLiteral("renamed 0"));
    QCOMPARE(labels.at(1).startTime(), 20000u);
    QCOMPARE(labels.at(1).endTime(), 25000u);
    QCOMPARE(labels.at(1).name(), QStringLiteral("renamed 1"));

    // Typed back to the text first shown after another value was applied: applied again.
    select(dlg, {0});
    dlg.editPosition->setText(QStringLiteral("7"));
    dlg.buttonApplyProperties->click();
    QCOMPARE(dlg.labels().at(0).position(), 7.0);
    // The field counts as changed against the value last applied, 7, not against the text it first
    // showed. The position stored now is the typed 123.457, since the older 123.456789 has been
    // replaced.
    dlg.editPosition->setText(QStringLiteral("123.457"));
    dlg.buttonApplyProperties->click();
    QCOMPARE(dlg.labels().at(0).position(), 123.457);
}

void TestMarkersManager::refusedTimeChange()
{
    MarkersManagerDlg dlg;
    // A start of 4 s lies after the end of "early" at 3 s but before the end of "late" at 6 s, so
    // one click has to refuse the change for one label and do it for the other.
    dlg.setData({VexaLabel(0u, 1000u, 3000u, QStringLiteral("early"), QString(), Qt::red),
                 VexaLabel(0u, 2000u, 6000u, QStringLiteral("late"), QString(), Qt::red)},
                m_header, {});
    select(dlg, {0, 1});
    // The end field is left at "<keep>", so the new start is checked against each label's own end.
    dlg.editStartTime->setText(QStringLiteral("4"));
    dlg.editDescription->setText(QStringLiteral("set"));
    DialogAnswers dialogs;
    dialogs.push(QMessageBox::Ok);
    dlg.buttonApplyProperties->click();
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().text,
             QStringLiteral("Some start/end time changes has not been done\ndue to inconsistency "
                            "in timing\n(start time cannot be greater than end time)!"));
    // Collected by name, because a changed start may move a label to another row.
    QMap<QString, VexaLabel> byName;
    for (const VexaLabel &l : dlg.labels())
        byName.insert(l.name(), l);
    QCOMPARE(byName.value("early").startTime(), 1000u);
    // The refused label still takes the new description; only its time change is dropped.
    QCOMPARE(byName.value("early").description(), QStringLiteral("set"));
    QCOMPARE(byName.value("late").startTime(), 4000u);
    QCOMPARE(byName.value("late").description(), QStringLiteral("set"));
    // The table follows: the moved period now sorts after the other.
    QCOMPARE(names(dlg.labels()), QStringList({"early", "late"}));
    QCOMPARE(dlg.treeWidget->topLevelItem(1)->text(0), QStringLiteral("4.000"));
}

void TestMarkersManager::signalOutsideTheFile()
{
    MarkersManagerDlg dlg;
    // The recording has signals 0 to 2. Number 3 is the first one outside and equals the index of
    // "<not used>" in the combo, so it must not be used there as an index.
    dlg.setData({VexaLabel(7u, 1000u, 2.0, QStringLiteral("far"), QString(), Qt::red),
                 VexaLabel(3u, 1500u, 2500u, QStringLiteral("edge"), QString(), Qt::red)},
                m_header, {});
    // A signal with no name in this recording is shown by its number.
    QCOMPARE(dlg.treeWidget->topLevelItem(0)->text(4), QStringLiteral("7"));
    QCOMPARE(dlg.treeWidget->topLevelItem(1)->text(4), QStringLiteral("3"));
    for (int row = 0; row < 2; ++row) {
        select(dlg, {row});
        // With "<keep>" shown, applying another field leaves the stored signal number as it was.
        QCOMPARE(dlg.comboSignal->currentText(), QStringLiteral("<keep>"));
        DialogAnswers dialogs;
        dialogs.push(QMessageBox::Ok);
        dlg.editName->setText(QStringLiteral("kept"));
        dlg.buttonApplyProperties->click();
    }
    QCOMPARE(dlg.labels().at(0).signal(), 7u);
    QCOMPARE(dlg.labels().at(1).signal(), 3u);
    QCOMPARE(dlg.labels().at(1).name(), QStringLiteral("kept"));
}

void TestMarkersManager::deleteLabels_data()
{
    QTest::addColumn<QList<int>>("rows");
    // The number of the button pressed: 0 confirms, 1 cancels, and -1 means the box was closed
    // without a button.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    // The rows count in the sorted table E, B, C, D, A, so row 1 is B.
    QTest::newRow("one, confirmed") << QList<int>({1}) << 0 << "Please confirm deleting one label"
                                    << QStringList({"E", "C", "D", "A"});
    QTest::newRow("three, confirmed") << QList<int>({1, 2, 3}) << 0
                                      << "Please confirm deleting 3 labels"
                                      << QStringList({"E", "A"});
    // E, C and A go and B and D stay. Each removal shifts the rows below it, so deleting by stale
    // row numbers would take the wrong labels.
    QTest::newRow("rows apart, confirmed") << QList<int>({0, 2, 4}) << 0
                                           << "Please confirm deleting 3 labels"
                                           << QStringList({"B", "D"});
    QTest::newRow("all, confirmed") << QList<int>({0, 1, 2, 3, 4}) << 0
                                    << "Please confirm deleting 5 labels" << QStringList();
    QTest::newRow("cancelled") << QList<int>({0, 1}) << 1 << "Please confirm deleting 2 labels"
                               << QStringList({"E", "B", "C", "D", "A"});
    QTest::newRow("closed") << QList<int>({0}) << -1 << "Please confirm deleting one label"
                            << QStringList({"E", "B", "C", "D", "A"});
    // No question may be asked at all, so the answer in this row is never taken.
    QTest::newRow("nothing selected") << QList<int>() << 0 << ""
                                      << QStringList({"E", "B", "C", "D", "A"});
}

void TestMarkersManager::deleteLabels()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    MarkersManagerDlg dlg;
    dlg.setData(sample(), m_header, {});
    select(dlg, rows);
    DialogAnswers dialogs;
    QStringList buttons;
    // Runs inside the click below, while the message box still exists. The buttons have to be read
    // here, because the box may be gone once the click returns.
    dialogs.push([&](DialogSeam::Request &r) {
        auto *box = qobject_cast<QMessageBox *>(r.dialog);
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        // Adds the default and the escape button after the two real ones, so the expected list
        // names "No, cancel!" three times: neither Enter nor Escape may delete.
        buttons << box->defaultButton()->text() << box->escapeButton()->text();
        return QVariant(answer);
    });
    dlg.buttonDeleteLabels->click();
    if (question.isEmpty()) {
        QVERIFY(dialogs.requests().isEmpty());
    } else {
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().title, QStringLiteral("Labels manager"));
        QCOMPARE(buttons, QStringList({"Yes, delete", "No, cancel!", "No, cancel!", "No, cancel!"}));
    }
    QCOMPARE(names(dlg.labels()), left);
}

void TestMarkersManager::fastTemplates()
{
    MarkersManagerDlg dlg;
    dlg.setData(sample(), m_header, templateList(3));
    QCOMPARE(dlg.comboTemplate->count(), 4);
    // With three templates, buttons 1 to 3 are ready, and 4 to 10 must be disabled with no icon or
    // tooltip.
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(fastButton(dlg, k)->isEnabled(), k <= 3);
        QCOMPARE(fastButton(dlg, k)->icon().isNull(), k > 3);
        QCOMPARE(fastButton(dlg, k)->toolTip(), k <= 3 ? QStringLiteral("T%1").arg(k) : QString());
    }
    // E is yellow and B is blue, so the colour starts out as "<keep>". That makes it visible that
    // the template replaces it.
    select(dlg, {0, 1});
    QVERIFY(!dlg.labelKeepColor->isHidden());
    // Fast button 2 acts like entry 2 of the combo and fills the fields from the second template,
    // element 1 of the list.
    fastButton(dlg, 2)->click();
    QCOMPARE(dlg.comboTemplate->currentIndex(), 2);
    QCOMPARE(dlg.editName->text(), QStringLiteral("name 2"));
    QCOMPARE(dlg.editDescription->text(), QStringLiteral("description 2"));
    QVERIFY(dlg.labelKeepColor->isHidden());
    QCOMPARE(frame(dlg), templateList(3).at(1).labelColor);
    QCOMPARE(names(dlg.labels()), QStringList({"E", "B", "C", "D", "A"})); // nothing applied

    // The combo works on its text; the empty entry does nothing.
    dlg.editName->setText(QStringLiteral("typed"));
    QVERIFY(ComboInput::pick(dlg.comboTemplate, 0));
    QCOMPARE(dlg.editName->text(), QStringLiteral("typed"));
    QVERIFY(ComboInput::pick(dlg.comboTemplate, 3));
    QCOMPARE(dlg.editName->text(), QStringLiteral("name 3"));

    MarkersManagerDlg many;
    // There are more templates than fast buttons: all 12 go into the combo with its empty entry,
    // while the buttons end at the tenth.
    many.setData({}, m_header, templateList(12));
    QCOMPARE(many.comboTemplate->count(), 13);
    QCOMPARE(fastButton(many, 10)->toolTip(), QStringLiteral("T10"));
}

void TestMarkersManager::editTemplates_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("accepted") << int(QDialog::Accepted);
    QTest::newRow("cancelled") << int(QDialog::Rejected);
}

void TestMarkersManager::editTemplates()
{
    QFETCH(int, result);
    MarkersManagerDlg dlg;
    dlg.setData(sample(), m_header, templateList(2));
    DialogAnswers dialogs;
    // The first answer is for the editor. While the editor is open it clicks "add", which opens
    // the name question inside the click and uses the second answer; only then does the editor
    // close with the result. Pushed the other way round, the answers would go to the wrong
    // dialogs.
    dialogs.push([result](DialogSeam::Request &r) {
        auto *editor = qobject_cast<VexaLabelTemplateEditDlg *>(r.dialog);
        // The cast gives null if some other dialog opens first. The test then fails on the checks
        // below instead of crashing here.
        if (editor)
            editor->buttonAddTemplate->click();
        return QVariant(result);
    });
    // The editor asks for the new template's name.
    dialogs.push(QVariant(QStringLiteral("Added")));
    dlg.buttonEditTemplates->click();
    QCOMPARE(dialogs.requests().size(), 2);
    if (result == QDialog::Accepted)
        QCOMPARE(dlg.templates().last().templateName, QStringLiteral("Added"));
    else
        QCOMPARE(dlg.templates(), templateList(2));
    // The one extra entry is the empty one. This has to hold for both results, so the combo must
    // follow an accepted list.
    QCOMPARE(dlg.comboTemplate->count(), dlg.templates().size() + 1);
}

void TestMarkersManager::colourDialog()
{
    MarkersManagerDlg dlg;
    dlg.setData(sample(), m_header, {});
    select(dlg, {0, 1});
    DialogAnswers dialogs;
    // An invalid colour is what QColorDialog returns when it is cancelled.
    dialogs.push(QVariant::fromValue(QColor()));
    dlg.buttonColor->click();
    // The dialog opens with the colour of the first selected row. That is E, the last element of
    // sample().
    QCOMPARE(dialogs.requests().first().value.value<QColor>(), sample().at(4).color());
    // After cancelling, the labels still keep their different colours.
    QVERIFY(!dlg.labelKeepColor->isHidden());
    dialogs.push(QVariant::fromValue(QColor(1, 2, 3)));
    dlg.buttonColor->click();
    QVERIFY(dlg.labelKeepColor->isHidden());
    QCOMPARE(frame(dlg), QColor(1, 2, 3));
}

void TestMarkersManager::differences()
{
    const VexaLabel p(0u, 1000u, 1.0, QStringLiteral("n"), QStringLiteral("d"), Qt::red);
    VexaLabel nan = p;
    // Comparisons with NaN are false, so a test such as "the distance is greater than a tolerance"
    // would take the two positions for equal. They have to count as different.
    nan.setPosition(qQNaN());
    const LabelDifferences same = labelDifferences({p, p});
    QVERIFY(!same.type && !same.name && !same.position && !same.end && !same.signal);
    QVERIFY(labelDifferences({p, nan}).position);
    VexaLabel line(0u, 1000u, QStringLiteral("n"), QStringLiteral("d"), Qt::red);
    // The line holds the same raw 1.0 as the point but has no position to show, so the position
    // still differs. Neither label has an end, so the end does not.
    line.setPosition(1.0);
    const LabelDifferences kinds = labelDifferences({p, line});
    QVERIFY(kinds.type && kinds.position && !kinds.end && !kinds.start);
    VexaLabel timeLine(1000u, QStringLiteral("n"), QStringLiteral("d"), Qt::red);
    QVERIFY(labelDifferences({line, timeLine}).signal); // 0 against -1
}

// The dialogs are widgets and need a full QApplication, which this macro creates.
QTEST_MAIN(TestMarkersManager)
#include "tst_markersmanager.moc"
