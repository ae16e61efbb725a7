/*
 * Drives the label dialog the way a user would, by setting field texts, picking combo items and
 * clicking buttons, and checks both the widgets and the label it hands back. Each test starts with
 * setData, which takes signal names, their position scales, the recording length in seconds, a
 * label and the templates. Edits are then checked at once: the state of the OK button shows
 * whether they are valid, and label() gives the result. Dialogs opened from this one are answered
 * by DialogAnswers, so nothing waits for a person.
 */
#include "comboinput.h"
#include "dialoganswers.h"
#include "shownpositionrows.h"
#include "vexalabeldlg.h"
#include "vexalabeltemplateeditdlg.h"

#include <QPushButton>
#include <QtTest>

// Lets Qt Test store this enum in a data column and fetch it again.
Q_DECLARE_METATYPE(VexaLabel::Type)

// Setting up one user label: validation, rounding, visible fields and templates.
class TestLabelDlg : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void setDataShowsLabel();
    void groupsFollowType_data();
    void groupsFollowType();
    void verify_data();
    void verify();
    void pastLabelTimes_data();
    void pastLabelTimes();
    void localeDecimalSign();
    void endFieldFollowsWhenHidden();
    void signalOutsideList_data();
    void signalOutsideList();
    void signalChoiceShowsUnit();
    void positionInShownUnits_data();
    void positionInShownUnits();
    void noTemplates();
    void manyTemplates();
    void templatesFillTexts();
    void colourButton_data();
    void colourButton();
    void editedTemplatesSurviveCancel_data();
    void editedTemplatesSurviveCancel();

private:
    // Three signals with matching scales; the middle one has a default scale and so shows no unit.
    static const QStringList names;
    static const QVector<PositionScale> scales;
    // Every field gets a recognisable value, so a test can tell a field left alone from one that
    // was reset. Signal 1 is the one without a unit, and the times are in milliseconds.
    static VexaLabel makeLabel(VexaLabel::Type type)
    {
        VexaLabel label;
        label.setType(type);
        label.setName(QStringLiteral("old name"));
        label.setDescription(QStringLiteral("old description"));
        label.setColor(Qt::darkCyan);
        label.setSignal(1);
        label.setStartTime(2500);
        label.setEndTime(4000);
        label.setPosition(-12.25);
        return label;
    }
    // Numbering starts at 1, so "T3" is at list index 2. Hues are 30 degrees apart and wrap at
    // 360, which keeps the colours distinct for up to 12 templates.
    static QList<LabelTemplate> templateList(int count)
    {
        QList<LabelTemplate> list;
        for (int i = 1; i <= count; ++i) {
            list.append({QStringLiteral("T%1").arg(i), QStringLiteral("name %1").arg(i),
                         QStringLiteral("description %1").arg(i),
                         QColor::fromHsv((i * 30) % 360, 255, 200)});
        }
        return list;
    }
    static QColor shown(VexaLabelDlg &dlg)
    {
        return dlg.frameColor->palette().brush(QPalette::Active, QPalette::Window).color();
    }
    static QPushButton *okButton(VexaLabelDlg &dlg)
    {
        return dlg.buttonBox->button(QDialogButtonBox::Ok);
    }
    static QToolButton *fastButton(VexaLabelDlg &dlg, int k)
    {
        return dlg.findChild<QToolButton *>(QStringLiteral("buttonTemplate%1").arg(k));
    }
    // QVERIFY returns only from this helper: after a failed pick the test is marked as failed, but
    // its caller goes on.
    static void chooseType(VexaLabelDlg &dlg, VexaLabel::Type type)
    {
        QVERIFY(
            ComboInput::pick(dlg.comboType, dlg.comboType->findText(VexaLabel::typeToName(type))));
    }
};

const QStringList TestLabelDlg::names {QStringLiteral("EOG H"), QStringLiteral("EOG V"),
                                       QStringLiteral("Light")};
const QVector<PositionScale> TestLabelDlg::scales {PositionScale(1.0, 0.0, QStringLiteral("uV")),
                                                   PositionScale(),
                                                   PositionScale(1.0, 0.0, QStringLiteral("lx"))};

// Runs after each test and each data row, even one that stopped at a failed check, so a changed
// default locale can't leak into later rows.
void TestLabelDlg::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestLabelDlg::setDataShowsLabel()
{
    VexaLabelDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Vexa label settings"));
    QStringList types;
    for (int i = 0; i < dlg.comboType->count(); ++i)
        types << dlg.comboType->itemText(i);
    // Both the texts and their order are fixed here.
    QCOMPARE(types,
             QStringList({"Point", "Signal line", "Time line", "Signal period", "Time period"}));

    VexaLabel label = makeLabel(VexaLabel::Point);
    label.setSignal(2);
    label.setStartTime(1234);
    dlg.setData(names, scales, 20.0, label, {});
    QCOMPARE(dlg.comboType->currentText(), QStringLiteral("Point"));
    QCOMPARE(dlg.editName->text(), QStringLiteral("old name"));
    // The whole name is selected, so typing replaces it straight away.
    QCOMPARE(dlg.editName->selectedText(), QStringLiteral("old name"));
    QCOMPARE(dlg.editDescription->text(), QStringLiteral("old description"));
    QCOMPARE(shown(dlg), QColor(Qt::darkCyan));
    // Milliseconds are shown as seconds with three decimals, so 1234 becomes 1.234 and no
    // millisecond is lost.
    QCOMPARE(dlg.editStartTime->text(), QStringLiteral("1.234"));
    QCOMPARE(dlg.editEndTime->text(), QStringLiteral("4.000"));
    QCOMPARE(dlg.editPosition->text(), QStringLiteral("-12.250000"));
    QCOMPARE(dlg.comboSignal->count(), 3);
    QCOMPARE(dlg.comboSignal->currentText(), QStringLiteral("Light"));
    QCOMPARE(dlg.labelPositionUnit->text(), QStringLiteral("[lx]"));
    QVERIFY(okButton(dlg)->isEnabled());

    // OK without edits hands back the same label.
    okButton(dlg)->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const VexaLabel out = dlg.label();
    QCOMPARE(out.type(), VexaLabel::Point);
    QCOMPARE(out.signal(), 2u);
    QCOMPARE(out.startTime(), 1234u);
    // A point hides its end time, yet the stored value must survive the round trip.
    QCOMPARE(out.endTime(), 4000u);
    QCOMPARE(out.position(), -12.25);
    QCOMPARE(out.name(), QStringLiteral("old name"));
    QCOMPARE(out.color(), QColor(Qt::darkCyan));
}

// The three flags say whether the signal, end time and position fields are shown. A label without
// a type shows them all, since no type rules any of them out.
void TestLabelDlg::groupsFollowType_data()
{
    QTest::addColumn<VexaLabel::Type>("type");
    QTest::addColumn<bool>("signal");
    QTest::addColumn<bool>("end");
    QTest::addColumn<bool>("position");

    QTest::newRow("point") << VexaLabel::Point << true << false << true;
    QTest::newRow("signal line") << VexaLabel::SignalLine << true << false << false;
    QTest::newRow("time line") << VexaLabel::TimeLine << false << false << false;
    QTest::newRow("signal period") << VexaLabel::SignalPeriod << true << true << false;
    QTest::newRow("time period") << VexaLabel::TimePeriod << false << true << false;
    QTest::newRow("no type") << VexaLabel::UnknownType << true << true << true;
}

void TestLabelDlg::groupsFollowType()
{
    QFETCH(VexaLabel::Type, type);
    QFETCH(bool, signal);
    QFETCH(bool, end);
    QFETCH(bool, position);

    VexaLabelDlg dlg;
    // Start from the opposite layout so every group has to change.
    dlg.setData(names, scales, 10.0, makeLabel(VexaLabel::TimeLine), {});
    dlg.setData(names, scales, 10.0, makeLabel(type), {});
    // An unknown type has no item in the list, so the combo box must be left with no choice.
    QCOMPARE(dlg.comboType->currentIndex() < 0, type == VexaLabel::UnknownType);
    // isVisibleTo tells whether a widget would show if the dialog did; isVisible would be false
    // throughout, as the dialog is never opened. The casts give the list a single element type.
    for (QWidget *w :
         {(QWidget *)dlg.labelSignal, (QWidget *)dlg.comboSignal, (QWidget *)dlg.spacerSignal})
        QCOMPARE(w->isVisibleTo(&dlg), signal);
    for (QWidget *w :
         {(QWidget *)dlg.labelEndTime, (QWidget *)dlg.editEndTime, (QWidget *)dlg.labelEndTimeUnit})
        QCOMPARE(w->isVisibleTo(&dlg), end);
    for (QWidget *w : {(QWidget *)dlg.labelPosition, (QWidget *)dlg.editPosition,
                       (QWidget *)dlg.labelPositionUnit})
        QCOMPARE(w->isVisibleTo(&dlg), position);
    QVERIFY(dlg.editStartTime->isVisibleTo(&dlg));
    QCOMPARE(dlg.label().type(), type);
}

// Each row holds what the user types and whether OK must be enabled. The last three columns are
// the label's expected times in milliseconds and its position; rows with "valid" false fill them
// with zeros that verify() never reads.
void TestLabelDlg::verify_data()
{
    QTest::addColumn<VexaLabel::Type>("type");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<uint>("startMs");
    QTest::addColumn<uint>("endMs");
    QTest::addColumn<double>("pos");

    const auto P = VexaLabel::Point;
    const auto SL = VexaLabel::SignalLine;
    const auto TL = VexaLabel::TimeLine;
    const auto SP = VexaLabel::SignalPeriod;
    const auto TP = VexaLabel::TimePeriod;
    const auto NT = VexaLabel::UnknownType;

    // Maximum time is 10 s.
    QTest::newRow("point") << P << 0 << "1.5"
                           << ""
                           << "3.25" << true << 1500u << 0u << 3.25;
    // The end time is hidden for a point, so "x" there does not block OK; it is stored as 0.
    QTest::newRow("point at 0") << P << 0 << "0"
                                << "x"
                                << "-1" << true << 0u << 0u << -1.0;
    QTest::newRow("point at max") << P << 0 << "10"
                                  << ""
                                  << "0" << true << 10000u << 0u << 0.0;
    // The limit is applied to the seconds as typed, before rounding: 10.0001 s would round to
    // 10000 ms, which is allowed, yet it is refused.
    QTest::newRow("point past max") << P << 0 << "10.0001"
                                    << ""
                                    << "0" << false << 0u << 0u << 0.0;
    QTest::newRow("point negative") << P << 0 << "-0.001"
                                    << ""
                                    << "0" << false << 0u << 0u << 0.0;
    QTest::newRow("point empty pos") << P << 0 << "1"
                                     << ""
                                     << "" << false << 0u << 0u << 0.0;
    QTest::newRow("point text pos") << P << 0 << "1"
                                    << ""
                                    << "abc" << false << 0u << 0u << 0.0;
    // QLocale reads these as numbers; no position or time can be one.
    for (const char *text : {"inf", "-inf", "nan"}) {
        QTest::addRow("point position %s", text) << P << 0 << "1"
                                                 << "" << text << false << 0u << 0u << 0.0;
        QTest::addRow("point start %s", text) << P << 0 << text << ""
                                              << "1" << false << 0u << 0u << 0.0;
        QTest::addRow("period end %s", text)
            << TP << 0 << "1" << text << "" << false << 0u << 0u << 0.0;
    }
    QTest::newRow("point no signal") << P << -1 << "1"
                                     << ""
                                     << "2" << false << 0u << 0u << 0.0;
    // 1.2345 s is 1234.5 ms, and the half goes up to 1235; the next row, at 1234.49 ms, goes down
    // to 1234.
    QTest::newRow("half ms up") << P << 1 << "1.2345"
                                << ""
                                << "1" << true << 1235u << 0u << 1.0;
    QTest::newRow("below half") << P << 1 << "1.23449"
                                << ""
                                << "1" << true << 1234u << 0u << 1.0;
    // Hidden fields are still read when their text is a number: 8.5 ends up as 8500 ms and the
    // position as 4.
    QTest::newRow("signal line") << SL << 2 << "7"
                                 << "8.5"
                                 << "4" << true << 7000u << 8500u << 4.0;
    QTest::newRow("signal line, text start") << SL << 2 << "7s"
                                             << ""
                                             << "" << false << 0u << 0u << 0.0;
    QTest::newRow("signal line, no signal") << SL << -1 << "7"
                                            << ""
                                            << "" << false << 0u << 0u << 0.0;
    // A time line needs neither signal, end nor position, so junk in them counts as 0. The start,
    // 0.5 ms, rounds up to 1.
    QTest::newRow("time line, hidden fields") << TL << -1 << "0.0005"
                                              << "junk"
                                              << "junk" << true << 1u << 0u << 0.0;
    QTest::newRow("time line past max") << TL << 0 << "11"
                                        << ""
                                        << "" << false << 0u << 0u << 0.0;
    QTest::newRow("signal period") << SP << 1 << "2"
                                   << "3"
                                   << "9" << true << 2000u << 3000u << 9.0;
    QTest::newRow("signal period, no signal") << SP << -1 << "2"
                                              << "3"
                                              << "" << false << 0u << 0u << 0.0;
    // The end has to be later than the start; equal times are refused.
    QTest::newRow("period end = start") << SP << 1 << "2"
                                        << "2"
                                        << "" << false << 0u << 0u << 0.0;
    QTest::newRow("period end before") << TP << 1 << "2"
                                       << "1.999"
                                       << "" << false << 0u << 0u << 0.0;
    // Order is also judged before rounding: 1.0004 is later than 1.0000, so the period passes
    // although both become 1000 ms. Code that uses a label can't count on a period longer than
    // zero.
    QTest::newRow("period same ms") << TP << 1 << "1.0000"
                                    << "1.0004"
                                    << "" << true << 1000u << 1000u << 0.0;
    // Both limits belong to the allowed range, and a time period does without a signal.
    QTest::newRow("period whole range") << TP << -1 << "0"
                                        << "10"
                                        << "" << true << 0u << 10000u << 0.0;
    QTest::newRow("period end past max") << TP << 0 << "1"
                                         << "10.5"
                                         << "" << false << 0u << 0u << 0.0;
    QTest::newRow("period empty end") << TP << 0 << "1"
                                      << ""
                                      << "" << false << 0u << 0u << 0.0;
    QTest::newRow("no type, anything") << NT << -1 << "1"
                                       << "x"
                                       << "y" << true << 1000u << 0u << 0.0;
    // Without a type nothing is checked; a time no label holds gives 0, as one
    // that does not convert.
    QTest::newRow("no type, negative") << NT << 0 << "-5"
                                       << "-1"
                                       << "" << true << 0u << 0u << 0.0;
    // 1e300 s and 5e9 s are far beyond 4294967295 ms, so both become 0 instead of some wrapped
    // number.
    QTest::newRow("no type, huge") << NT << 0 << "1e300"
                                   << "5e9"
                                   << "" << true << 0u << 0u << 0.0;
}

// A recording of 60 days runs past the last time a label holds (2^32 - 1 ms):
// later times keep OK off rather than being cut to that time.
void TestLabelDlg::pastLabelTimes_data()
{
    QTest::addColumn<VexaLabel::Type>("type");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<uint>("startMs");

    // 4294967.295 s is exactly 2^32 - 1 ms, the largest value a 32-bit time can hold.
    QTest::newRow("last time") << VexaLabel::TimeLine << "4294967.295"
                               << "" << true << 4294967295u;
    QTest::newRow("a millisecond later") << VexaLabel::TimeLine << "4294967.296"
                                         << "" << false << 0u;
    // 4329642.5 s is a little over 50 days: inside the 60-day recording, so only the label's own
    // limit can refuse it.
    QTest::newRow("50 days") << VexaLabel::Point << "4329642.5"
                             << "" << false << 0u;
    // The start is fine here; the end alone has to keep OK off.
    QTest::newRow("period ending at 50 days") << VexaLabel::TimePeriod << "1"
                                              << "4329642.5" << false << 0u;
    QTest::newRow("period ending at the last time") << VexaLabel::SignalPeriod << "4294967"
                                                    << "4294967.295" << true << 4294967000u;
}

void TestLabelDlg::pastLabelTimes()
{
    QFETCH(VexaLabel::Type, type);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, valid);
    VexaLabelDlg dlg;
    // 60 days are 5184000 s, above the label's limit of about 4294967 s, so the recording length
    // never decides these rows.
    dlg.setData(names, scales, 60 * 86400.0, makeLabel(type), {});
    dlg.editStartTime->setText(start);
    dlg.editEndTime->setText(end);
    dlg.editPosition->setText(QStringLiteral("1"));
    QCOMPARE(okButton(dlg)->isEnabled(), valid);
    // QTEST compares with the named column of the current row, which therefore needs no QFETCH of
    // its own.
    if (valid)
        QTEST(dlg.label().startTime(), "startMs");
}

void TestLabelDlg::verify()
{
    QFETCH(VexaLabel::Type, type);
    QFETCH(int, signal);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, position);
    QFETCH(bool, valid);
    QFETCH(uint, startMs);
    QFETCH(uint, endMs);
    QFETCH(double, pos);

    VexaLabelDlg dlg;
    VexaLabel label = makeLabel(type);
    // A signal of -1 becomes 4294967295 as an unsigned number, the value that stands for no
    // signal; the combo box shows it as index -1.
    label.setSignal(uint(signal));
    dlg.setData(names, scales, 10.0, label, {});
    QCOMPARE(dlg.comboSignal->currentIndex(), signal);
    // Typed by the user: every change is checked at once.
    dlg.editStartTime->setText(start);
    dlg.editEndTime->setText(end);
    dlg.editPosition->setText(position);
    QCOMPARE(okButton(dlg)->isEnabled(), valid);
    if (!valid)
        return;
    okButton(dlg)->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const VexaLabel out = dlg.label();
    QCOMPARE(out.type(), type);
    // The conversion is the same as on the way in, so a row without a signal must give 4294967295
    // back.
    QCOMPARE(out.signal(), uint(signal));
    QCOMPARE(out.startTime(), startMs);
    QCOMPARE(out.endTime(), endMs);
    QCOMPARE(out.position(), pos);
}

void TestLabelDlg::localeDecimalSign()
{
    // The locale is set before the dialog is made, so that both the shown texts and the reading of
    // typed ones can follow it.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    VexaLabelDlg dlg;
    VexaLabel label = makeLabel(VexaLabel::Point);
    label.setStartTime(1500);
    label.setPosition(0.5);
    dlg.setData(names, scales, 5.0, label, {});
    QCOMPARE(dlg.editStartTime->text(), QStringLiteral("1,500"));
    QCOMPARE(dlg.editPosition->text(), QStringLiteral("0,500000"));
    // With a comma as the decimal sign this is 1234.5 ms, which rounds up to 1235 as it does with
    // a point.
    dlg.editStartTime->setText(QStringLiteral("1,2345"));
    dlg.editPosition->setText(QStringLiteral("-3,5"));
    QVERIFY(okButton(dlg)->isEnabled());
    okButton(dlg)->click();
    QCOMPARE(dlg.label().startTime(), 1235u);
    QCOMPARE(dlg.label().position(), -3.5);
}

void TestLabelDlg::endFieldFollowsWhenHidden()
{
    VexaLabelDlg dlg;
    dlg.setData(names, scales, 10.0, makeLabel(VexaLabel::TimePeriod), {});
    // Changing the type hides the end field but must not clear it: the text below is still 4.000,
    // and a number set while it is hidden still reaches the label as 6500 ms.
    chooseType(dlg, VexaLabel::TimeLine);
    QVERIFY(!dlg.editEndTime->isVisibleTo(&dlg));
    QCOMPARE(dlg.editEndTime->text(), QStringLiteral("4.000"));
    dlg.editEndTime->setText(QStringLiteral("6.5"));
    QVERIFY(okButton(dlg)->isEnabled());
    // An invalid state leaves the label at the last valid one.
    dlg.editStartTime->setText(QStringLiteral("1.5"));
    // Here 1.5 has already been stored as 1500 ms; the "x" turns OK off and must not replace it.
    dlg.editStartTime->setText(QStringLiteral("x"));
    QVERIFY(!okButton(dlg)->isEnabled());
    QCOMPARE(dlg.label().startTime(), 1500u);
    dlg.editStartTime->setText(QStringLiteral("2"));
    okButton(dlg)->click();
    QCOMPARE(dlg.label().type(), VexaLabel::TimeLine);
    QCOMPARE(dlg.label().endTime(), 6500u);
    // The position field was hidden all along and never edited, so its value comes through
    // unchanged.
    QCOMPARE(dlg.label().position(), -12.25);
}

void TestLabelDlg::signalOutsideList_data()
{
    QTest::addColumn<VexaLabel::Type>("type");
    QTest::addColumn<uint>("signal");
    QTest::addColumn<bool>("accepted");

    // The list has signals 0 to 2, so 3 is the first index outside it.
    QTest::newRow("point, past the list") << VexaLabel::Point << 3u << false;
    QTest::newRow("signal line, all ones") << VexaLabel::SignalLine << 4294967295u << false;
    // 2147483648 is 2^31, one more than a signed 32-bit index can hold; it must count as outside
    // the list, not wrap into it.
    QTest::newRow("signal period, huge") << VexaLabel::SignalPeriod << 2147483648u << false;
    // The two time types belong to no signal, so a bad index does not stop them from being
    // accepted.
    QTest::newRow("time line") << VexaLabel::TimeLine << 7u << true;
    QTest::newRow("time period") << VexaLabel::TimePeriod << 4294967295u << true;
}

void TestLabelDlg::signalOutsideList()
{
    QFETCH(VexaLabel::Type, type);
    QFETCH(uint, signal);
    QFETCH(bool, accepted);

    VexaLabelDlg dlg;
    VexaLabel label = makeLabel(type);
    label.setSignal(signal);
    dlg.setData(names, scales, 10.0, label, {});
    QCOMPARE(dlg.comboSignal->currentIndex(), -1);
    QVERIFY(dlg.labelPositionUnit->text().isEmpty());
    QCOMPARE(okButton(dlg)->isEnabled(), accepted);
    if (accepted) {
        okButton(dlg)->click();
        // The index is not kept: 7 comes back as 4294967295, which is the combo box's -1 as an
        // unsigned number.
        QCOMPARE(dlg.label().signal(), 4294967295u);
        return;
    }
    // Choosing a signal lets the label through with a valid index.
    QVERIFY(ComboInput::pick(dlg.comboSignal, 1));
    QVERIFY(okButton(dlg)->isEnabled());
    okButton(dlg)->click();
    QCOMPARE(dlg.label().signal(), 1u);
}

void TestLabelDlg::signalChoiceShowsUnit()
{
    VexaLabelDlg dlg;
    VexaLabel label = makeLabel(VexaLabel::Point);
    label.setSignal(0);
    // Fewer units than signals: the last signal has none.
    dlg.setData(names + QStringList {QStringLiteral("Mic")}, scales, 10.0, label, {});
    QCOMPARE(dlg.labelPositionUnit->text(), QStringLiteral("[uV]"));
    // The second text is empty because that scale has no unit, the fourth because there is no
    // scale for that signal at all.
    const QStringList expected {"[uV]", "", "[lx]", ""};
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY(ComboInput::pick(dlg.comboSignal, i));
        QCOMPARE(dlg.labelPositionUnit->text(), expected.at(i));
        // The label follows each pick at once, without waiting for OK.
        QCOMPARE(dlg.label().signal(), uint(i));
    }
}

// A point's position as the plot of its signal shows it: calibrated values in
// their unit, or raw ones without a unit; what is typed is stored raw, and a
// position left as shown keeps its exact raw value, or on another signal the
// number shown, in that signal's units.
void TestLabelDlg::positionInShownUnits_data()
{
    // Columns, rows and the fetch all come from ShownPositionRows, so a change to the rows has to
    // be made there.
    ShownPositionRows::addColumns();
    ShownPositionRows::addRows();
}

void TestLabelDlg::positionInShownUnits()
{
    const ShownPositionRows::Row row = ShownPositionRows::fetch();
    VexaLabel label = makeLabel(VexaLabel::Point);
    // A raw value of 1000, on signal 1 from makeLabel; the row's scales decide which number the
    // field shows for it.
    label.setPosition(1000.0);
    // The first pass leaves the position text alone, the second types 250. Each has its own
    // dialog, so no edit carries over.
    for (const bool typed : {false, true}) {
        VexaLabelDlg dlg;
        dlg.setData(names, row.scales(), 10.0, label, {});
        // Compared before the signal changes, as the text belongs to the label's first signal.
        QCOMPARE(dlg.editPosition->text(), row.dialogText);
        if (row.moved)
            QVERIFY(ComboInput::pick(dlg.comboSignal, row.signal()));
        QCOMPARE(dlg.labelPositionUnit->text(), row.unitText);
        if (typed)
            dlg.editPosition->setText(QStringLiteral("250"));
        else
            dlg.editName->setText(QStringLiteral("renamed"));
        okButton(dlg)->click();
        QCOMPARE(dlg.label().signal(), uint(row.signal()));
        // A typed number is expected as its converted raw value, an untouched one as the row's
        // "kept" value, so reading the shown, possibly rounded text back is not always right.
        QCOMPARE(dlg.label().position(), typed ? row.stored : row.kept);
    }
}

void TestLabelDlg::noTemplates()
{
    VexaLabelDlg dlg;
    dlg.setData(names, scales, 10.0, makeLabel(VexaLabel::Point), templateList(3));
    // The second call must clear what the first left behind: three templates had enabled three
    // buttons and filled the combo box.
    dlg.setData(names, scales, 10.0, makeLabel(VexaLabel::Point), {});
    // Only the empty first item remains, the one that means no template.
    QCOMPARE(dlg.comboTemplate->count(), 1);
    QCOMPARE(dlg.comboTemplate->itemText(0), QString());
    for (int k = 1; k <= 10; ++k) {
        QToolButton *b = fastButton(dlg, k);
        QVERIFY(!b->isEnabled());
        QVERIFY(b->toolTip().isEmpty());
        QVERIFY(b->icon().isNull());
        QCOMPARE(b->text(), QStringLiteral("..."));
    }
}

void TestLabelDlg::manyTemplates()
{
    // 12 templates are more than the ten quick buttons, so the last two can be reached only
    // through the combo box.
    const QList<LabelTemplate> list = templateList(12);
    VexaLabelDlg dlg;
    dlg.setData(names, scales, 10.0, makeLabel(VexaLabel::Point), list);
    // The empty item comes first, so there are 13 items and template k of the list, counted from
    // 1, is at combo index k.
    QCOMPARE(dlg.comboTemplate->count(), 13);
    QCOMPARE(dlg.comboTemplate->itemText(0), QString());
    QCOMPARE(dlg.comboTemplate->itemText(12), QStringLiteral("T12"));
    for (int k = 1; k <= 10; ++k) {
        QToolButton *b = fastButton(dlg, k);
        QVERIFY(b->isEnabled());
        QCOMPARE(b->toolTip(), list.at(k - 1).templateName);
        // The icon has a black frame around a coloured square: (1, 1) and (20, 20) lie on the
        // frame, (2, 2) and (19, 19) are opposite corners of the fill.
        const QImage icon = b->icon().pixmap(22, 22).toImage();
        QCOMPARE(icon.size(), QSize(22, 22));
        QCOMPARE(icon.pixelColor(1, 1), QColor(Qt::black));
        QCOMPARE(icon.pixelColor(20, 20), QColor(Qt::black));
        // Compared as RGB numbers because the template colours are made from hue values, and
        // QColor does not treat equal colours in different models as equal.
        QCOMPARE(icon.pixel(2, 2), list.at(k - 1).labelColor.rgb());
        QCOMPARE(icon.pixel(19, 19), list.at(k - 1).labelColor.rgb());
    }
    // The two templates without a button must be handed back as well.
    QCOMPARE(dlg.templates(), list);
}

void TestLabelDlg::templatesFillTexts()
{
    const QList<LabelTemplate> list = templateList(4);
    VexaLabelDlg dlg;
    dlg.setData(names, scales, 10.0, makeLabel(VexaLabel::SignalLine), list);

    // Fast button 3 applies the third template and moves the combo there.
    fastButton(dlg, 3)->click();
    QCOMPARE(dlg.comboTemplate->currentIndex(), 3);
    QCOMPARE(dlg.editName->text(), QStringLiteral("name 3"));
    QCOMPARE(dlg.editDescription->text(), QStringLiteral("description 3"));
    QCOMPARE(shown(dlg), list.at(2).labelColor);
    // The label takes the template's colour at once, before OK.
    QCOMPARE(dlg.label().color(), list.at(2).labelColor);

    // The empty item leaves the fields alone.
    QVERIFY(ComboInput::pick(dlg.comboTemplate, 0));
    QCOMPARE(dlg.editName->text(), QStringLiteral("name 3"));

    // Picking from the combo; then the user edits the name before OK.
    QVERIFY(ComboInput::pick(dlg.comboTemplate, 1));
    QCOMPARE(dlg.editDescription->text(), QStringLiteral("description 1"));
    dlg.editName->setText(QStringLiteral("typed"));
    okButton(dlg)->click();
    QCOMPARE(dlg.label().name(), QStringLiteral("typed"));
    QCOMPARE(dlg.label().description(), QStringLiteral("description 1"));
    QCOMPARE(dlg.label().color(), list.at(0).labelColor);
    // A template fills in only name, description and colour; type and times stay as setData gave
    // them.
    QCOMPARE(dlg.label().type(), VexaLabel::SignalLine);
    QCOMPARE(dlg.label().startTime(), 2500u);
}

void TestLabelDlg::colourButton_data()
{
    QTest::addColumn<QColor>("answer");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("chosen") << QColor(10, 20, 30) << QColor(10, 20, 30);
    // An invalid colour stands for a cancelled choice and must leave the label's colour as it was.
    QTest::newRow("cancelled") << QColor() << QColor(Qt::darkCyan);
}

void TestLabelDlg::colourButton()
{
    QFETCH(QColor, answer);
    QFETCH(QColor, expected);

    DialogAnswers answers;
    // The answer has to be queued before the click, since the request is made while the click is
    // handled.
    answers.push(answer);
    VexaLabelDlg dlg;
    dlg.setData(names, scales, 10.0, makeLabel(VexaLabel::Point), {});
    dlg.buttonColor->click();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).kind, DialogSeam::Request::Color);
    // The request carries the label's current colour, so that the choice starts from it.
    QCOMPARE(answers.requests().at(0).value.value<QColor>(), QColor(Qt::darkCyan));
    QCOMPARE(shown(dlg), expected);
    okButton(dlg)->click();
    QCOMPARE(dlg.label().color(), expected);
}

void TestLabelDlg::editedTemplatesSurviveCancel_data()
{
    QTest::addColumn<bool>("editorAccepted");
    QTest::newRow("editor accepted") << true;
    QTest::newRow("editor cancelled") << false;
}

void TestLabelDlg::editedTemplatesSurviveCancel()
{
    QFETCH(bool, editorAccepted);

    const QList<LabelTemplate> given = templateList(2);
    DialogAnswers answers;
    // Runs when the label dialog asks for the template editor, and plays the user inside it:
    // changes a name, then presses OK or Cancel. The click sets the editor's result, which is
    // returned as the answer.
    answers.push([editorAccepted](DialogSeam::Request &r) -> QVariant {
        auto *editor = qobject_cast<VexaLabelTemplateEditDlg *>(r.dialog);
        // Any other dialog is rejected, so the checks below fail instead of the cast giving a null
        // pointer to use.
        if (!editor)
            return int(QDialog::Rejected);
        editor->editLabelName->setText(QStringLiteral("from editor"));
        editor->buttonBox->button(editorAccepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
        return editor->result();
    });
    VexaLabelDlg dlg;
    dlg.setData(names, scales, 10.0, makeLabel(VexaLabel::Point), given);
    dlg.editName->setText(QStringLiteral("typed"));
    dlg.buttonEditTemplates->click();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).kind, DialogSeam::Request::Dialog);

    // The copy separates from the given list when it is changed. Only an accepted editor may alter
    // the first template's label name.
    QList<LabelTemplate> expected = given;
    if (editorAccepted)
        expected[0].labelName = QStringLiteral("from editor");
    QCOMPARE(dlg.templates(), expected);
    // The combo box is filled again after the editor closes: the empty item plus two templates,
    // with none chosen.
    QCOMPARE(dlg.comboTemplate->currentIndex(), 0);
    QCOMPARE(dlg.comboTemplate->count(), 3);
    // Editing templates never touches the label's own fields.
    QCOMPARE(dlg.editName->text(), QStringLiteral("typed"));

    // Cancel drops the label edits but not the edited templates, so a caller has to read
    // templates() after a rejection too.
    dlg.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.templates(), expected);
}

QTEST_MAIN(TestLabelDlg)
#include "tst_labeldlg.moc"
