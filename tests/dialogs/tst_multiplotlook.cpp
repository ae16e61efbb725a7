/*
 * Exercises the plot scheme editor through its controls and checks three things against each
 * other: the scheme list it returns, the current scheme and the scheme drawn by the preview plot.
 * Most slots load sample() with setSchemes(), act on a control and compare whole schemes, so an
 * unwanted change to another property or entry also fails. Answers for colour, font and name
 * dialogs are queued in DialogAnswers before the click that opens them. The remaining slots cover
 * the single-scheme mode, an empty list and a dialog that was given no list.
 */
#include "comboinput.h"
#include "dialoganswers.h"
#include "plotdeck4/multiplot.h"
#include "multiplotlooksetup.h"

#include <QFontDialog>
#include <QPushButton>
#include <QtTest>

// Managing and editing stacked-plot schemes with the live preview.
class TestMultiPlotLook : public QObject
{
    Q_OBJECT
private slots:
    void preview();
    void showsCurrentScheme_data();
    void showsCurrentScheme();
    void showingDoesNotChangeScheme();
    void editReachesListAndPreview_data();
    void editReachesListAndPreview();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void penKeepsStyleAndWidth();
    void addScheme_data();
    void addScheme();
    void deleteScheme();
    void duplicateNamesAddressFirst();
    void singleMode();
    void callerDataUntouched();
    void emptyListKeepsDefault();
    void lookupWithoutSchemesChangesNothing();

private:
    // Three schemes that differ from the default and from each other.
    static QList<MultiPlotScheme> sample()
    {
        MultiPlotScheme a;
        a.setName(QStringLiteral("Screen"));
        a.setBkg(Qt::black);
        a.setDrawHorzGrid(false);
        MultiPlotScheme b;
        b.setName(QStringLiteral("Print"));
        b.setDrawStyle(MultiPlotScheme::DrawPoints);
        b.setDrawVertGrid(false);
        b.setHorzUnitType(MultiPlotScheme::UnitNumber);
        b.setHorzTimeStyle(MultiPlotScheme::TimeHours);
        // Width 3 and a dashed line differ from a plain pen, so losing them in a colour change can
        // be noticed.
        b.setData(QPen(QBrush(Qt::darkGreen), 3, Qt::DashLine));
        MultiPlotScheme c;
        c.setName(QStringLiteral("Night"));
        c.setHorzTimeStyle(MultiPlotScheme::TimeMiliseconds);
        return {a, b, c};
    }
    // Returns the object name of the first checked time button, so a failed comparison prints a
    // readable name. With no button checked it returns an empty string, which matches none of the
    // expected names.
    static QString checkedTime(MultiPlotLookSetup &dlg)
    {
        for (QRadioButton *r :
             {dlg.radioMiliseconds, dlg.radioSeconds, dlg.radioMinutes, dlg.radioHours}) {
            if (r->isChecked())
                return r->objectName();
        }
        return QString();
    }
};

void TestMultiPlotLook::preview()
{
    // No scheme is set yet, so the checks up to the rendering part describe what the constructor
    // alone puts into the preview.
    MultiPlotLookSetup dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("MultiPlot scheme"));
    MultiPlot *mp = dlg.m_pPlot;
    QCOMPARE(mp->plotCount(), 2);
    QCOMPARE(mp->horzTitle(), QStringLiteral("Time [s]"));
    QCOMPARE(mp->horzScaleMin(), 0.0);
    QCOMPARE(mp->horzScaleMax(), 100.0);
    QCOMPARE(mp->horzGrid(), 10.0);
    QCOMPARE(mp->precision(), 0);
    QCOMPARE(mp->scheme(), MultiPlotScheme());

    const Plot *p0 = mp->plot(0);
    const Plot *p1 = mp->plot(1);
    QCOMPARE(p0->title(), QStringLiteral("Sig 1"));
    QCOMPARE(p1->title(), QStringLiteral("Sig 2"));
    QCOMPARE(p0->scaleType(), Plot::ScaleFixed);
    QCOMPARE(p0->scaleMax(), 100.0);
    QCOMPARE(p0->grid(), 10.0);
    QCOMPARE(p1->scaleMax(), 10.0);
    QCOMPARE(p1->grid(), 1.0);
    QCOMPARE(p0->timePerSample(), 1.0);

    const QVector<double> s0 = p0->getDataDouble();
    const QVector<double> s1 = p1->getDataDouble();
    QCOMPARE(s0.size(), 100);
    QCOMPARE(s1.size(), 100);
    const QEasingCurve bounce(QEasingCurve::OutInBounce);
    const QEasingCurve circ(QEasingCurve::InOutCirc);
    // Covers both ends, the middle and one point between. Sample i uses progress i / 100, so for i
    // = 50 the circular curve gives 0.5 and the second signal is 9 - 8 * 0.5 = 5.
    for (int i : {0, 37, 50, 99}) {
        QCOMPARE(s0.at(i), 10 + 80 * bounce.valueForProgress(i / 100.0));
        QCOMPARE(s1.at(i), 9 - 8 * circ.valueForProgress(i / 100.0));
    }
    QCOMPARE(s1.at(0), 9.0);
    // For i = 99 the progress is 0.99, the curve gives about 0.9999 and the sample is about
    // 1.0008.
    QVERIFY(s1.at(99) > 1.0); // the curve's end (t = 1) is never reached

    const QList<VexaLabel> labels = mp->labelsList();
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels.at(0).type(), VexaLabel::TimeLine);
    QCOMPARE(labels.at(0).startTime(), 20000u);
    QCOMPARE(labels.at(0).name(), QStringLiteral("Marker 1"));
    QCOMPARE(labels.at(0).description(), QStringLiteral("This is test marker 1"));
    QCOMPARE(labels.at(0).color(), QColor(Qt::red));
    QCOMPARE(labels.at(1).type(), VexaLabel::SignalLine);
    QCOMPARE(labels.at(1).signal(), 0u);
    QCOMPARE(labels.at(1).startTime(), 80000u);
    QCOMPARE(labels.at(1).name(), QStringLiteral("Marker 2"));
    QCOMPARE(labels.at(1).description(), QStringLiteral("This is test marker 2"));

    // It renders with a scheme shown.
    dlg.resize(887, 415);
    dlg.show();
    // The window must be on screen with its layout applied before the plot is grabbed and its plot
    // area measured.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.setSchemes(sample(), QStringLiteral("Screen"));
    const QImage shot = mp->grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(mp->plotsRect().isValid());
    // "Screen" has a black background. The point lies two pixels in from the corner of the plot
    // area, so it samples the area and not its outermost edge.
    QCOMPARE(shot.pixelColor(mp->plotsRect().topLeft() + QPoint(2, 2)), QColor(Qt::black));
    dlg.hide();
}

void TestMultiPlotLook::showsCurrentScheme_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << "Screen" << 0;
    QTest::newRow("second") << "Print" << 1;
    // A name that matches no entry selects index 0 instead of leaving nothing selected. The next
    // two rows take the same path, which also shows that the lookup respects letter case.
    QTest::newRow("unknown name shows first") << "Paper" << 0;
    QTest::newRow("other letter case") << "print" << 0;
    QTest::newRow("empty name") << "" << 0;
}

void TestMultiPlotLook::showsCurrentScheme()
{
    QFETCH(QString, current);
    QFETCH(int, index);

    const QList<MultiPlotScheme> list = sample();
    MultiPlotLookSetup dlg;
    dlg.setSchemes(list, current);
    QCOMPARE(dlg.comboScheme->count(), 3);
    QCOMPARE(dlg.comboScheme->itemText(2), QStringLiteral("Night"));
    QCOMPARE(dlg.comboScheme->currentIndex(), index);
    const MultiPlotScheme &s = list.at(index);
    QCOMPARE(dlg.currentSchemeName(), s.name());
    QCOMPARE(dlg.currentScheme(), s);
    QCOMPARE(dlg.m_pPlot->scheme(), s);
    QCOMPARE(dlg.checkHorzGrid->isChecked(), s.drawHorzGrid());
    QCOMPARE(dlg.checkVertGrid->isChecked(), s.drawVertGrid());
    QCOMPARE(dlg.checkDrawLines->isChecked(), s.drawStyle() == MultiPlotScheme::DrawLines);
    QCOMPARE(dlg.radioTime->isChecked(), s.horzUnitType() == MultiPlotScheme::UnitTime);
    QCOMPARE(dlg.radioSamples->isChecked(), s.horzUnitType() == MultiPlotScheme::UnitNumber);
    QVERIFY(dlg.groupManagement->isEnabled());
    // Loading and showing must hand back the list exactly as it was given.
    QCOMPARE(dlg.schemes(), list);
}

void TestMultiPlotLook::showingDoesNotChangeScheme()
{
    const QList<MultiPlotScheme> list = sample();
    MultiPlotLookSetup dlg;
    dlg.setSchemes(list, QStringLiteral("Screen"));
    QCOMPARE(checkedTime(dlg), QStringLiteral("radioSeconds"));
    // Showing a scheme sets check boxes and radio buttons from code, and that emits toggled() as a
    // user's click does. If such a signal were stored as an edit, values of one scheme would leak
    // into another. "Print" and "Night" differ in draw style, grid, unit and time style, so the
    // picks below flip many of these controls.
    QVERIFY(ComboInput::pick(dlg.comboScheme, 1));
    QVERIFY(!dlg.checkDrawLines->isChecked());
    QVERIFY(!dlg.checkVertGrid->isChecked());
    QVERIFY(dlg.radioSamples->isChecked());
    QCOMPARE(checkedTime(dlg), QStringLiteral("radioHours"));
    QCOMPARE(dlg.m_pPlot->scheme(), list.at(1));
    QVERIFY(ComboInput::pick(dlg.comboScheme, 2));
    QCOMPARE(checkedTime(dlg), QStringLiteral("radioMiliseconds"));
    QVERIFY(dlg.radioTime->isChecked());
    QVERIFY(ComboInput::pick(dlg.comboScheme, 0));
    // All three entries have been shown by now, so the comparison covers each of them.
    QCOMPARE(dlg.schemes(), list);
    QCOMPARE(dlg.m_pPlot->scheme(), list.at(0));
}

void TestMultiPlotLook::editReachesListAndPreview_data()
{
    // The column holds the object name of the control, which the test looks up with findChild().
    QTest::addColumn<QString>("control");
    QTest::newRow("font") << "buttonFont";
    QTest::newRow("background") << "buttonBkg";
    QTest::newRow("axes") << "buttonFrg";
    QTest::newRow("data") << "buttonData";
    QTest::newRow("grid") << "buttonGrid";
    QTest::newRow("labels") << "buttonMarker";
    QTest::newRow("pointer") << "buttonPointer";
    QTest::newRow("horizontal grid") << "checkHorzGrid";
    QTest::newRow("vertical grid") << "checkVertGrid";
    QTest::newRow("lines") << "checkDrawLines";
    QTest::newRow("samples") << "radioSamples";
    QTest::newRow("minutes") << "radioMinutes";
    QTest::newRow("milliseconds") << "radioMiliseconds";
}

void TestMultiPlotLook::editReachesListAndPreview()
{
    QFETCH(QString, control);

    // None of the colours set in sample(), so a scheme that kept its old colour cannot pass by
    // chance.
    const QColor chosen(12, 34, 56);
    QFont font(QStringLiteral("Monospace"), 17);
    font.setItalic(true);
    DialogAnswers answers;
    // One handler serves every row: it returns a colour for a colour request and otherwise works
    // on the font dialog. It captures by reference, so the colour and the font are declared before
    // the queue that keeps the handler.
    answers.push([&](DialogSeam::Request &r) -> QVariant {
        if (r.kind == DialogSeam::Request::Color)
            return chosen;
        auto *fd = qobject_cast<QFontDialog *>(r.dialog);
        if (!fd)
            return QVariant();
        fd->setCurrentFont(font);
        // The font dialog may settle on another family or size than requested, depending on the
        // fonts installed. The outer variable is updated with its choice, and the expected scheme
        // is built from that.
        font = fd->currentFont(); // what the dialog makes of it
        return int(QDialog::Accepted);
    });

    const QList<MultiPlotScheme> list = sample();
    MultiPlotLookSetup dlg;
    // The second entry is edited, so a change written to index 0 by mistake would show in the list
    // comparison.
    dlg.setSchemes(list, QStringLiteral("Print"));
    auto *button = dlg.findChild<QAbstractButton *>(control);
    QVERIFY(button);
    button->click();

    // Starts from the untouched scheme and gets the one change the control should make; everything
    // else has to stay equal.
    MultiPlotScheme expected = list.at(1);
    // The font and background buttons are handled before the general "button" prefix below,
    // because their names match it too but they do not edit a pen.
    if (control == "buttonFont") {
        QCOMPARE(answers.requests().at(0).kind, DialogSeam::Request::Dialog);
        expected.setFont(font);
    } else if (control == "buttonBkg") {
        // Compared before the new colour goes into the expected scheme: the prompt must open with
        // the old background.
        QCOMPARE(answers.requests().at(0).value.value<QColor>(), expected.bkg());
        expected.setBkg(chosen);
    } else if (control.startsWith("button")) {
        // Maps each pen button to the getter and setter of its pen, so five rows share one check.
        // A button missing here would yield null member pointers, so a new pen row in the data
        // table needs an entry as well.
        const QMap<
            QString,
            std::pair<QPen (MultiPlotScheme::*)() const, void (MultiPlotScheme::*)(const QPen &)>>
            pens {{"buttonFrg", {&MultiPlotScheme::frg, &MultiPlotScheme::setFrg}},
                  {"buttonData", {&MultiPlotScheme::data, &MultiPlotScheme::setData}},
                  {"buttonGrid", {&MultiPlotScheme::grid, &MultiPlotScheme::setGrid}},
                  {"buttonMarker", {&MultiPlotScheme::marker, &MultiPlotScheme::setMarker}},
                  {"buttonPointer", {&MultiPlotScheme::pointer, &MultiPlotScheme::setPointer}}};
        const auto accessors = pens.value(control);
        // Works on a copy of the existing pen and replaces its colour alone, so width and line
        // style remain part of the expected result.
        QPen pen = (expected.*accessors.first)();
        QCOMPARE(answers.requests().at(0).value.value<QColor>(), pen.color());
        QVERIFY(answers.requests().at(0).parent == nullptr);
        pen.setColor(chosen);
        (expected.*accessors.second)(pen);
    } else if (control == "checkHorzGrid") {
        // "Print" leaves the horizontal grid at its default, on, so a click turns it off. Its
        // vertical grid was switched off in sample(), so there the click turns it on.
        expected.setDrawHorzGrid(false);
    } else if (control == "checkVertGrid") {
        expected.setDrawVertGrid(true);
    } else if (control == "checkDrawLines") {
        expected.setDrawStyle(MultiPlotScheme::DrawLines);
    } else if (control == "radioSamples") {
        // Already samples: a click on the checked button keeps it.
    } else if (control == "radioMinutes") {
        // The unit stays UnitNumber: choosing a time style must not switch the axis back from
        // samples to time.
        expected.setHorzTimeStyle(MultiPlotScheme::TimeMinutes);
    } else if (control == "radioMiliseconds") {
        expected.setHorzTimeStyle(MultiPlotScheme::TimeMiliseconds);
    }
    // The edit has to arrive in the preview, in the current scheme and at its index in the list.
    QCOMPARE(dlg.m_pPlot->scheme(), expected);
    QCOMPARE(dlg.currentScheme(), expected);
    QList<MultiPlotScheme> expectedList = list;
    expectedList[1] = expected;
    QCOMPARE(dlg.schemes(), expectedList);

    // Going back and forth shows the edit again.
    QVERIFY(ComboInput::pick(dlg.comboScheme, 0));
    QVERIFY(ComboInput::pick(dlg.comboScheme, 1));
    QCOMPARE(dlg.m_pPlot->scheme(), expected);
}

void TestMultiPlotLook::cancelledDialogsChangeNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("font") << "buttonFont";
    QTest::newRow("background") << "buttonBkg";
    QTest::newRow("data") << "buttonData";
    QTest::newRow("pointer") << "buttonPointer";
}

void TestMultiPlotLook::cancelledDialogsChangeNothing()
{
    QFETCH(QString, control);
    DialogAnswers answers;
    // Cancel has two forms: an invalid colour from the colour dialog and a Rejected result from
    // the font dialog.
    answers.push([](DialogSeam::Request &r) -> QVariant {
        if (r.kind == DialogSeam::Request::Color)
            return QColor();
        return int(QDialog::Rejected);
    });
    const QList<MultiPlotScheme> list = sample();
    MultiPlotLookSetup dlg;
    dlg.setSchemes(list, QStringLiteral("Screen"));
    dlg.findChild<QAbstractButton *>(control)->click();
    // Proves that the click did open a dialog, without which an unchanged list would mean nothing.
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(dlg.schemes(), list);
    QCOMPARE(dlg.m_pPlot->scheme(), list.at(0));
}

void TestMultiPlotLook::penKeepsStyleAndWidth()
{
    DialogAnswers answers;
    answers.push(QColor(Qt::magenta));
    MultiPlotLookSetup dlg;
    dlg.setSchemes(sample(), QStringLiteral("Print"));
    dlg.buttonData->click();
    // The colour dialog supplies a colour and nothing more. A pen made from it anew would be solid
    // and one unit wide, so the dashes and the width of 3 show that the old pen was modified.
    const QPen pen = dlg.currentScheme().data();
    QCOMPARE(pen.color(), QColor(Qt::magenta));
    QCOMPARE(pen.style(), Qt::DashLine);
    QCOMPARE(pen.width(), 3);
    QCOMPARE(dlg.m_pPlot->dataPen(), pen);
}

void TestMultiPlotLook::addScheme_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("added");
    QTest::addColumn<bool>("warned");
    QTest::newRow("new name") << QVariant("Paper") << true << false;
    QTest::newRow("same name") << QVariant("Print") << false << true;
    // The name is compared exactly as typed: neither letter case nor the blanks in the next row
    // are evened out, so both count as new names.
    QTest::newRow("other letter case") << QVariant("print") << true << false;
    QTest::newRow("surrounding blanks") << QVariant(" Print ") << true << false;
    QTest::newRow("empty") << QVariant("") << false << false;
    // An invalid QVariant means the prompt was cancelled, unlike the empty but valid string above.
    QTest::newRow("cancelled") << QVariant() << false << false;
}

void TestMultiPlotLook::addScheme()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, added);
    QFETCH(bool, warned);

    DialogAnswers answers;
    answers.push(answer);
    // Closes the warning, which appears in the "same name" row alone.
    answers.push(int(QMessageBox::Ok));
    const QList<MultiPlotScheme> list = sample();
    MultiPlotLookSetup dlg;
    // Shown and customised before adding: the new one still starts from the defaults.
    dlg.setSchemes(list, QStringLiteral("Print"));
    dlg.buttonAddScheme->click();

    const DialogSeam::Request &ask = answers.requests().at(0);
    QCOMPARE(ask.kind, DialogSeam::Request::InputText);
    QCOMPARE(ask.title, QStringLiteral("Add new scheme"));
    QCOMPARE(ask.text, QStringLiteral("Enter new scheme name"));
    QCOMPARE(ask.parent, &dlg);
    // The count is checked before at(1) is read, and it also proves that no warning follows the
    // other answers.
    QCOMPARE(answers.requests().size(), warned ? 2 : 1);
    if (warned) {
        const DialogSeam::Request &warning = answers.requests().at(1);
        QCOMPARE(warning.kind, DialogSeam::Request::Message);
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.title, QStringLiteral("MultiPlot scheme"));
        QCOMPARE(warning.text,
                 QStringLiteral("The scheme \"Print\" already exists!\nPlease use unique scheme "
                                "name."));
    }
    // A refused or cancelled name leaves the list, the combo box and the selection as they were,
    // and the checks after this block concern an added scheme.
    if (!added) {
        QCOMPARE(dlg.schemes(), list);
        QCOMPARE(dlg.comboScheme->count(), 3);
        QCOMPARE(dlg.currentSchemeName(), QStringLiteral("Print"));
        return;
    }
    MultiPlotScheme fresh;
    fresh.setName(answer.toString());
    // The new scheme goes to the end, at index 3 after the three samples, and becomes the current
    // one.
    QCOMPARE(dlg.schemes(), list + QList<MultiPlotScheme> {fresh});
    QCOMPARE(dlg.comboScheme->count(), 4);
    QCOMPARE(dlg.comboScheme->currentIndex(), 3);
    QCOMPARE(dlg.currentSchemeName(), answer.toString());
    QCOMPARE(dlg.m_pPlot->scheme(), fresh);
    // "Print" had points, no vertical grid, samples and hours, so these values appear only if the
    // controls were reloaded from the new scheme.
    QVERIFY(dlg.checkDrawLines->isChecked());
    QVERIFY(dlg.checkHorzGrid->isChecked() && dlg.checkVertGrid->isChecked());
    QVERIFY(dlg.radioTime->isChecked());
    QCOMPARE(checkedTime(dlg), QStringLiteral("radioSeconds"));
}

void TestMultiPlotLook::deleteScheme()
{
    const QList<MultiPlotScheme> list = sample();
    MultiPlotLookSetup dlg;
    dlg.setSchemes(list, QStringLiteral("Print"));
    // Removing index 1 of three moves "Night" into that place, and it becomes the scheme shown.
    dlg.buttonDeleteScheme->click();
    // The extra parentheses are needed because braces do not protect a comma from the
    // preprocessor: QCOMPARE would otherwise see three arguments.
    QCOMPARE(dlg.schemes(), (QList<MultiPlotScheme> {list.at(0), list.at(2)}));
    QCOMPARE(dlg.currentSchemeName(), QStringLiteral("Night"));
    QCOMPARE(dlg.m_pPlot->scheme(), list.at(2));
    QCOMPARE(checkedTime(dlg), QStringLiteral("radioMiliseconds"));
    // "Night" is now the last item, so nothing follows it and the selection falls back to index 0.
    dlg.buttonDeleteScheme->click();
    QCOMPARE(dlg.schemes(), QList<MultiPlotScheme> {list.at(0)});
    QCOMPARE(dlg.currentSchemeName(), QStringLiteral("Screen"));
    QCOMPARE(dlg.m_pPlot->scheme(), list.at(0));
    // The last scheme stays.
    dlg.buttonDeleteScheme->click();
    // With one entry left, deleting has no effect, so the editor keeps a scheme to show.
    QCOMPARE(dlg.schemes(), QList<MultiPlotScheme> {list.at(0)});
    QCOMPARE(dlg.comboScheme->count(), 1);
}

void TestMultiPlotLook::duplicateNamesAddressFirst()
{
    QList<MultiPlotScheme> list = sample();
    // The twin has the settings of "Night" under the name "Screen". It therefore differs from the
    // first "Screen", and the comparisons can tell which of the two was used.
    MultiPlotScheme twin = list.at(2);
    twin.setName(list.at(0).name());
    list.append(twin);
    MultiPlotLookSetup dlg;
    // Starts on index 2, so that picking index 3 is a real change of selection.
    dlg.setSchemes(list, QStringLiteral("Night"));
    QCOMPARE(dlg.comboScheme->count(), 4);
    QVERIFY(ComboInput::pick(dlg.comboScheme, 3));
    // The second "Screen" item shows and edits the first entry of that name.
    QCOMPARE(dlg.m_pPlot->scheme(), list.at(0));
    dlg.checkVertGrid->click();
    // The vertical grid of "Screen" was on by default, so the click turns it off in entry 0 while
    // the twin at index 3 keeps its settings.
    QCOMPARE(dlg.schemes().at(0).drawVertGrid(), false);
    QCOMPARE(dlg.schemes().at(3), twin);
    QCOMPARE(dlg.currentScheme(), dlg.schemes().at(0));
    // Deletion finds its entry by name as well: the first "Screen" goes although the second is
    // selected. "Print", "Night" and the twin remain, at indexes 0, 1 and 2.
    dlg.buttonDeleteScheme->click();
    QCOMPARE(dlg.schemes().size(), 3);
    QCOMPARE(dlg.schemes().at(2), twin);
    QCOMPARE(dlg.schemes().at(0).name(), QStringLiteral("Print"));
}

void TestMultiPlotLook::singleMode()
{
    MultiPlotScheme custom = sample().at(1);
    MultiPlotLookSetup dlg;
    // Loading one scheme instead of a list switches off selecting, adding and deleting, while the
    // editing controls still work, as the clicks below show.
    dlg.setScheme(custom);
    QVERIFY(!dlg.groupManagement->isEnabled());
    QVERIFY(!dlg.comboScheme->isEnabled());
    QVERIFY(!dlg.buttonAddScheme->isEnabled());
    QVERIFY(!dlg.buttonDeleteScheme->isEnabled());
    QCOMPARE(dlg.currentScheme(), custom);
    dlg.checkDrawLines->click();
    dlg.radioMinutes->click();
    dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The expected copy repeats the two clicks: points become lines and hours become minutes. The
    // name has to survive, as the caller gets the scheme back under it.
    custom.setDrawStyle(MultiPlotScheme::DrawLines);
    custom.setHorzTimeStyle(MultiPlotScheme::TimeMinutes);
    QCOMPARE(dlg.currentScheme(), custom);
    QCOMPARE(dlg.currentScheme().name(), QStringLiteral("Print"));
}

void TestMultiPlotLook::callerDataUntouched()
{
    DialogAnswers answers;
    // Several prompts of different kinds follow, so a fallback that answers by kind is used
    // instead of a queue tied to their order.
    answers.setFallback([](DialogSeam::Request &r) -> QVariant {
        if (r.kind == DialogSeam::Request::InputText)
            return QStringLiteral("Extra");
        return QColor(Qt::yellow);
    });
    QList<MultiPlotScheme> callers = sample();
    const QList<MultiPlotScheme> before = callers;
    MultiPlotLookSetup dlg;
    dlg.setSchemes(callers, QStringLiteral("Screen"));
    dlg.buttonBkg->click();
    dlg.checkHorzGrid->click();
    // "Extra" is added as the fourth entry and becomes current. Picking index 1 then selects
    // "Print", and its deletion leaves "Screen", "Night" and "Extra".
    dlg.buttonAddScheme->click();
    QVERIFY(ComboInput::pick(dlg.comboScheme, 1));
    dlg.buttonDeleteScheme->click();
    dlg.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(callers, before);
    // Cancel does not roll back the dialog's own list, so a caller has to look at the result code
    // before taking schemes().
    QVERIFY(dlg.schemes() != before);
}

void TestMultiPlotLook::emptyListKeepsDefault()
{
    MultiPlotLookSetup dlg;
    dlg.setSchemes({}, QStringLiteral("anything"));
    QCOMPARE(dlg.comboScheme->count(), 1);
    // An empty input gives a list of one default scheme, and the unknown current name selects it.
    QCOMPARE(dlg.schemes(), QList<MultiPlotScheme> {MultiPlotScheme()});
    QCOMPARE(dlg.currentSchemeName(), MultiPlotScheme().name());
    // The default style is lines, so one click gives points. The change must reach the stored
    // default as well as the preview.
    dlg.checkDrawLines->click();
    QCOMPARE(dlg.currentScheme().drawStyle(), MultiPlotScheme::DrawPoints);
    QCOMPARE(dlg.m_pPlot->scheme().drawStyle(), MultiPlotScheme::DrawPoints);
    dlg.buttonDeleteScheme->click();
    QCOMPARE(dlg.schemes().size(), 1);
}

void TestMultiPlotLook::lookupWithoutSchemesChangesNothing()
{
    DialogAnswers answers;
    answers.push(QColor(Qt::green));
    // No setter called yet: edits reach only the preview.
    MultiPlotLookSetup dlg;
    // An empty combo text means that the lookup by name has nothing to find, which is the state
    // the following edits run in.
    QVERIFY(dlg.comboScheme->currentText().isEmpty());
    dlg.checkHorzGrid->click();
    dlg.buttonBkg->click();
    QVERIFY(dlg.schemes().isEmpty());
    // Without an entry to return, the current scheme is a default one and does not pick up the
    // preview's edits, such as the green background checked next.
    QCOMPARE(dlg.currentScheme(), MultiPlotScheme());
    QCOMPARE(dlg.m_pPlot->scheme().bkg(), QColor(Qt::green));
    // Deleting from an empty list must do nothing, just as it does with a single scheme.
    dlg.buttonDeleteScheme->click();
    QVERIFY(dlg.schemes().isEmpty());
}

QTEST_MAIN(TestMultiPlotLook)
#include "tst_multiplotlook.moc"
