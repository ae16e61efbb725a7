/*
 * Works the analysis wizard through its own widgets and checks what it shows, which files it
 * proposes and what option record it returns. Before each test function and data row a new
 * temporary folder is made, and helpers write a recording and label files into it. The dialog's
 * setFile then fills the signal lists and looks for companion files beside the recording, so those
 * files have to be written before it is called. File choosers and message boxes are answered from
 * a queue of prepared replies. The analysis itself is run only to the point where writing the
 * results fails.
 */
#include "dataanalysisdlg.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "formproperties.h"
#include "namedrecording.h"
#include "plotdeck4/vexalabel.h"

#include <QButtonGroup>
#include <QTemporaryDir>
#include <QtTest>

// The analysis wizard's form, its options, how it presets its inputs for a
// data file, its file choosers and its page flow up to the run.
class TestDataAnalysisDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this before every test function and every data row, so a file left by one row
    // cannot be proposed to the wizard in the next.
    void init();

    void startingWidgets_data();
    void startingWidgets();
    void titleFontsAndModes();
    void optionDefaults();
    void optionsRoundTrip_data();
    void optionsRoundTrip();
    void enabledFrames_data();
    void enabledFrames();

    void preselection_data();
    void preselection();
    void headerNotLoaded();
    void proposedFiles();
    void labelPeriodsTree();
    void labelsChooser();
    void saccadesChooser();
    void outputChooser_data();
    void outputChooser();

    void navigation();
    void reportAfterFailedRun();
    void cancelOutsideRun();

private:
    // Other tests build on the default name: "rec.lab", "rec.sacc" and "rec analysed.txt" all
    // belong to "rec.vexa".
    QString write(const QList<QByteArray> &names, const QString &name = "rec.vexa");
    QString writeLabels(const QString &name, const QList<VexaLabel> &labels);
    static QStringList rows(const QTreeWidget *tree);
    void runUnwritable(DataAnalysisDlg &dlg);

    // Replaced in init(). Resetting the pointer destroys the former QTemporaryDir, which removes
    // its folder and the files in it.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestDataAnalysisDlg::initTestCase()
{
    // Widgets created later take this default locale, so numbers use a point as decimal separator
    // whatever the machine is set to.
    QLocale::setDefault(QLocale::c());
}

void TestDataAnalysisDlg::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// The order of the names matters: the wizard lists the signals in this order behind a "not found"
// entry, so the first name has index 1 in the lists.
QString TestDataAnalysisDlg::write(const QList<QByteArray> &names, const QString &name)
{
    return TestRecording::writeInto(m_dir->path(), NamedRecording::withNames(names), name);
}

QString TestDataAnalysisDlg::writeLabels(const QString &name, const QList<VexaLabel> &labels)
{
    const QString path = m_dir->filePath(name);
    // QVERIFY cannot be used here, because it returns without a value and this function has to
    // return a path. A failure is therefore only logged.
    if (!VexaLabel::save(path, labels))
        qWarning("label file not written");
    return path;
}

// Turns each top-level row into one string with its cells joined by '|', so a whole tree can be
// compared with a list of strings. Child items are not visited.
QStringList TestDataAnalysisDlg::rows(const QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        QStringList cells;
        // The loop runs to the column count of the tree, so an empty cell still gets its separator
        // and the later cells keep their places.
        for (int c = 0; c < tree->columnCount(); ++c)
            cells << item->text(c);
        out << cells.join('|');
    }
    return out;
}

// Runs the analysis from the file page into a results folder that does not
// exist, so the run fails at its last step.
void TestDataAnalysisDlg::runUnwritable(DataAnalysisDlg &dlg)
{
    // Has to come after setFile, which fills this label with the folder of the proposed results
    // file and would overwrite the missing folder.
    dlg.ui.labelOutputFolder->setText(m_dir->filePath("no such folder"));
    dlg.ui.stackMain->setCurrentIndex(DataAnalysisDlg::PageFile);
    // The first click goes from the file page to the report page. The second presses the same
    // button, which then reads Analyse, and starts the run. The callers check the end state
    // straight away, so they count on the run being over when that click returns.
    dlg.ui.buttonNext->click();
    dlg.ui.buttonNext->click();
}

void TestDataAnalysisDlg::startingWidgets_data()
{
    // Each row gives a widget name, one of its properties and the value expected in a dialog that
    // has received neither a data file nor options.
    FormProperties::addColumns();
    const auto row = FormProperties::addRow;
    row("DataAnalysisDlg", "windowTitle", QStringLiteral("Data analysis"));
    row("stackMain", "currentIndex", 0);
    row("stackMain", "frameShape", int(QFrame::NoFrame));
    row("labelTitleEyeMovements", "text", QStringLiteral("Eye movements"));
    row("labelTitleHeadMovements", "text", QStringLiteral("Head movements (tilt and rotation)"));
    row("labelTitlePeriods", "text", QStringLiteral("Analysis periods"));
    row("labelTitleReport", "text", QStringLiteral("Data analaysis report"));
    row("labelNumPage4", "text", QStringLiteral("3/5"));
    row("labelNumPage6", "text", QStringLiteral("5/5"));
    row("checkEyeMovements", "text",
        QStringLiteral("analyze eye movements (saccades, fixations and blinks)"));
    // The boxes start unchecked and the frames that depend on them start disabled.
    // optionDefaults() finds the same box checked, because it applies a default option record
    // first.
    row("checkEyeMovements", "checked", false);
    row("frame_2", "enabled", false);
    row("frame_5", "enabled", false);
    row("frame_6", "enabled", false);
    row("frame_3", "enabled", false);
    row("frame_4", "enabled", false);
    row("frame_2", "frameShadow", int(QFrame::Raised));
    row("label_7", "text", QStringLiteral("Saccades and blinks file"));
    row("labelFileSaccades", "text", QString());
    row("checkIncludeBlinks", "checked", false);
    row("checkHeadRotations", "text",
        QStringLiteral("analyze head rotations (based on calibrated gyroscope signals)"));
    row("label_6", "text", QStringLiteral("Gravity vector signal (Z)"));
    row("label_8", "text", QStringLiteral("Yaw axis signal (Z)"));
    row("comboHeadRotationsYaw", "sizeAdjustPolicy", int(QComboBox::AdjustToContents));
    // The range of a spin box also limits what an option record can set: a zero velocity of 0
    // comes back as 1 in optionsRoundTrip().
    row("spinHeadRotationsZeroVelocity", "minimum", 1);
    row("spinHeadRotationsZeroVelocity", "maximum", 500);
    row("spinHeadRotationsZeroVelocity", "value", 5);
    row("spinHeadRotationsPeakVelocity", "value", 50);
    // With one decimal the box rounds what it is given, so an amplitude of 0.04 is read back as
    // 0.0.
    row("spinHeadRotationsMinimumAmplitude", "decimals", 1);
    row("spinHeadRotationsMinimumAmplitude", "maximum", 360.0);
    row("spinHeadRotationsMinimumAmplitude", "value", 5.0);
    row("label_16", "text", QStringLiteral("deg"));
    row("radioPeriodsNo", "text", QStringLiteral("analyse whole recording (no analysis periods)"));
    row("radioPeriodsNo", "checked", false);
    row("radioPeriodsLabels", "checked", false);
    // A duration of 50000 in an option record is cut to this maximum.
    row("spinPeriodsAutoDur", "maximum", 36000);
    row("spinPeriodsAutoDur", "value", 10);
    row("radioPeriodsAutoAlignToBegin", "checked", true);
    row("radioPeriodsAutoAlignToEnd", "text", QStringLiteral("to the end of a recording"));
    row("treePeriodsLabels", "columnCount", 5);
    row("treePeriodsLabels", "rootIsDecorated", false);
    row("treePeriodsLabels", "alternatingRowColors", true);
    row("treePeriodsLabels", "allColumnsShowFocus", true);
    // Plain text shows a file name literally. With format detection, a name holding markup could
    // be rendered as rich text.
    row("labelOutputName", "textFormat", int(Qt::PlainText));
    row("labelOutputFolder", "frameShadow", int(QFrame::Sunken));
    row("buttonOutputFile", "text", QStringLiteral("Change"));
    // The user can type into the report, so the wizard has to put its own text back when the page
    // is entered; navigation() checks that.
    row("editReport", "readOnly", false);
    row("buttonCancel", "shortcut", QKeySequence(QStringLiteral("Ctrl+R")));
    row("buttonCancel", "iconSize", QSize(24, 24));
    row("buttonBack", "text", QStringLiteral("Back"));
    row("buttonNext", "text", QStringLiteral("Next"));
}

void TestDataAnalysisDlg::startingWidgets()
{
    // No setFile or setOptions call here: either would change the widgets whose starting state is
    // being checked.
    DataAnalysisDlg dlg;
    FormProperties::verify(&dlg);
}

void TestDataAnalysisDlg::titleFontsAndModes()
{
    DataAnalysisDlg dlg;
    QCOMPARE(dlg.size(), QSize(655, 595));
    QVERIFY(!dlg.ui.buttonBack->icon().isNull());
    // The title size is measured against an ordinary label, not a fixed number, so the check holds
    // for any system font: a base of 10 points calls for titles of 15.
    const QFont plain = dlg.ui.textLabel10->font();
    for (QLabel *label : {dlg.ui.labelTitlePeriods, dlg.ui.labelNumPage2, dlg.ui.labelNumPage6}) {
        QCOMPARE(label->font().weight(), int(QFont::Bold));
        QCOMPARE(label->font().pointSizeF(), plain.pointSizeF() * 1.5);
    }
    const QStringList headers {"No.", "Name", "From [s]", "To [s]", "Duration [s]"};
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(dlg.ui.treePeriodsLabels->headerItem()->text(c), headers.at(c));
    QVERIFY(!dlg.ui.treePeriodsLabels->header()->stretchLastSection());

    // One exclusive group of the three modes, owned by their page.
    QButtonGroup *group = dlg.ui.radioPeriodsLabels->group();
    // Stops the test on a null group, which the next lines would dereference.
    QVERIFY(group);
    QCOMPARE(group->parent(), dlg.ui.pageAnalysisPeriods);
    QVERIFY(group->exclusive());
    QCOMPARE(group->buttons().size(), 3);
    QCOMPARE(dlg.ui.radioPeriodsNo->group(), group);
    // Checks the exclusion in action: choosing labels has to uncheck automatic. A button group
    // does this even for radio buttons with different parents, where Qt's auto-exclusive setting
    // has no effect.
    dlg.ui.radioPeriodsAuto->setChecked(true);
    dlg.ui.radioPeriodsLabels->setChecked(true);
    QVERIFY(!dlg.ui.radioPeriodsAuto->isChecked());
}

void TestDataAnalysisDlg::optionDefaults()
{
    // The first run's options, as the File browser passes them.
    DataAnalysisDlg dlg;
    // A default record switches on every include box, the whole recording mode and alignment to
    // the beginning. The bare form checked in startingWidgets() has several of these off.
    dlg.setOptions(AnalysisOptions());
    const QList<QAbstractButton *> checked {
        dlg.ui.checkEyeMovements,     dlg.ui.checkIncludeSaccades,
        dlg.ui.checkIncludeFixations, dlg.ui.checkIncludeBlinks,
        dlg.ui.checkHeadTilt,         dlg.ui.checkHeadRotations,
        dlg.ui.radioPeriodsNo,        dlg.ui.radioPeriodsAutoAlignToBegin};
    // The object name in the message tells which button failed, since the line number is the same
    // for the whole loop.
    for (QAbstractButton *b : checked)
        QVERIFY2(b->isChecked(), qPrintable(b->objectName()));
    QCOMPARE(dlg.ui.spinHeadRotationsZeroVelocity->value(), 5);
    QCOMPARE(dlg.ui.spinHeadRotationsPeakVelocity->value(), 50);
    QCOMPARE(dlg.ui.spinHeadRotationsMinimumAmplitude->value(), 5.0);
    QCOMPARE(dlg.ui.spinPeriodsAutoDur->value(), 10);
    QVERIFY(!dlg.ui.radioPeriodsAuto->isChecked());
    QVERIFY(!dlg.ui.radioPeriodsLabels->isChecked());
}

using Flags = QVector<bool>;

// The flags of a record: six includes, three modes, alignment.
static Flags flags(const AnalysisOptions &o)
{
    // The order of these ten entries is shared with fromFlags() and with each Flags row in the
    // data tables. A new flag has to be added in the same position everywhere.
    return {o.includeEyeMovements, o.includeSaccades,      o.includeFixations, o.includeBlinks,
            o.includeHeadTilt,     o.includeHeadRotations, o.periodsNo,        o.periodsAuto,
            o.periodsLabels,       o.periodsAutoAlignBegin};
}

// The reverse of flags(). The vector must hold ten entries, as reading past its end is undefined
// in a release build of Qt. Fields without a flag, such as velocities and paths, keep their
// defaults.
static AnalysisOptions fromFlags(const Flags &f)
{
    AnalysisOptions o;
    o.includeEyeMovements = f[0];
    o.includeSaccades = f[1];
    o.includeFixations = f[2];
    o.includeBlinks = f[3];
    o.includeHeadTilt = f[4];
    o.includeHeadRotations = f[5];
    o.periodsNo = f[6];
    o.periodsAuto = f[7];
    o.periodsLabels = f[8];
    o.periodsAutoAlignBegin = f[9];
    return o;
}

void TestDataAnalysisDlg::optionsRoundTrip_data()
{
    // "given" and "values" go into setOptions, while "read" and "readValues" are what options()
    // has to return. They differ where the dialog settles on one mode, clamps or rounds.
    QTest::addColumn<Flags>("given");
    QTest::addColumn<QVector<double>>("values"); // zero, peak, amplitude, duration
    QTest::addColumn<Flags>("read");
    QTest::addColumn<QVector<double>>("readValues");
    const QVector<double> plain {7, 120, 12.5, 3600};
    // A record with exactly one mode and values inside the ranges comes back unchanged.
    QTest::newRow("labels, aligned to the end")
        << Flags {true, false, true, false, false, true, false, false, true, false} << plain
        << Flags {true, false, true, false, false, true, false, false, true, false} << plain;
    // The modes are entries 6 to 8. Given as false, true, true they come back as false, true,
    // false, since only one radio button can stay checked.
    QTest::newRow("automatic wins over labels")
        << Flags {false, true, false, true, true, false, false, true, true, true} << plain
        << Flags {false, true, false, true, true, false, false, true, false, true} << plain;
    // With all three modes set, entries 6 to 8 come back as true, false, false. The other flags
    // are not affected.
    QTest::newRow("whole recording wins")
        << Flags {true, true, true, true, true, true, true, true, true, true} << plain
        << Flags {true, true, true, true, true, true, true, false, false, true} << plain;
    // A record without a mode comes back with entry 6 set, so code reading the options finds a
    // mode even then.
    QTest::newRow("no mode is the whole recording")
        << Flags {false, false, false, false, false, false, false, false, false, false} << plain
        << Flags {false, false, false, false, false, false, true, false, false, false} << plain;
    // Each value here lies outside its range: 0 rises to 1, while 900, 400.0 and 50000 drop to
    // 500, 360.0 and 36000.
    QTest::newRow("clamped to the ranges")
        << Flags {true, true, true, true, true, true, true, false, false, true}
        << QVector<double> {0, 900, 400.0, 50000}
        << Flags {true, true, true, true, true, true, true, false, false, true}
        << QVector<double> {1, 500, 360.0, 36000};
    // Only the amplitude changes, rounded from 0.04 to 0.0. The 500 and 1 around it are limits of
    // their ranges and pass through unchanged.
    QTest::newRow("one decimal") << Flags {true, true, true,  true,  true,
                                           true, true, false, false, true}
                                 << QVector<double> {500, 1, 0.04, 1}
                                 << Flags {true, true, true,  true,  true,
                                           true, true, false, false, true}
                                 << QVector<double> {500, 1, 0.0, 1};
}

void TestDataAnalysisDlg::optionsRoundTrip()
{
    QFETCH(Flags, given);
    QFETCH(QVector<double>, values);
    QFETCH(Flags, read);
    QFETCH(QVector<double>, readValues);
    AnalysisOptions o = fromFlags(given);
    // The data column stores all four numbers as double to keep them in one vector. The whole
    // numbers used in the rows convert back to int exactly.
    o.zeroVelocity = int(values[0]);
    o.peakVelocity = int(values[1]);
    o.minimumAmplitude = values[2];
    o.periodsAutoDuration = int(values[3]);
    // These inputs belong to some other recording and must be ignored. Index 3 would not even
    // exist here, as the signal list holds two entries: "not found" and the one signal.
    o.saccadesFile = QStringLiteral("/elsewhere/x.sacc");
    o.labelsFile = QStringLiteral("/elsewhere/x.lab");
    o.tiltRollIndex = 3;

    DataAnalysisDlg dlg;
    // The file is set first, so that setOptions has detected inputs it could wrongly overwrite.
    QVERIFY(dlg.setFile(write({"head tilt X (roll)"})));
    dlg.setOptions(o);
    // The record never changes the files and signals found for the data file.
    QCOMPARE(dlg.ui.labelPeriodsLabelsFile->text(), QString());
    QCOMPARE(dlg.ui.comboHeadTiltRoll->currentIndex(), 1);

    // With false the record carries the settings but no input paths. With true it also holds the
    // files and signal indexes now shown, as the lines below check for the signals.
    const AnalysisOptions back = dlg.options(false);
    QCOMPARE(flags(back), read);
    QCOMPARE(QVector<double>({double(back.zeroVelocity), double(back.peakVelocity),
                              back.minimumAmplitude, double(back.periodsAutoDuration)}),
             readValues);
    QVERIFY(back.saccadesFile.isEmpty());
    QVERIFY(back.labelsFile.isEmpty());
    const AnalysisOptions inputs = dlg.options(true);
    QCOMPARE(flags(inputs), read);
    // Index 1 is the only signal in the file. Pitch has no match and stays at 0, the "not found"
    // entry.
    QCOMPARE(inputs.tiltRollIndex, 1);
    QCOMPARE(inputs.tiltPitchIndex, 0);
}

void TestDataAnalysisDlg::enabledFrames_data()
{
    // "control" is the button that switches the frame, and "inside" is a widget within that frame.
    // Qt disables the children of a disabled widget, so checking "inside" also proves that it
    // really lies in the frame.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("inside");
    QTest::newRow("eye movements") << "checkEyeMovements"
                                   << "frame_2"
                                   << "buttonFileSaccades";
    QTest::newRow("head tilt") << "checkHeadTilt"
                               << "frame_5"
                               << "comboHeadTiltGravity";
    QTest::newRow("head rotations") << "checkHeadRotations"
                                    << "frame_6"
                                    << "spinHeadRotationsMinimumAmplitude";
    QTest::newRow("automatic periods") << "radioPeriodsAuto"
                                       << "frame_3"
                                       << "radioPeriodsAutoAlignToEnd";
    QTest::newRow("label periods") << "radioPeriodsLabels"
                                   << "frame_4"
                                   << "buttonPeriodsLabelsFile";
}

void TestDataAnalysisDlg::enabledFrames()
{
    QFETCH(QString, control);
    QFETCH(QString, frame);
    QFETCH(QString, inside);
    // All ten flags off. For the modes this amounts to the whole recording, so both period frames
    // are disabled as well.
    AnalysisOptions none = fromFlags(Flags(10, false));
    DataAnalysisDlg dlg;
    dlg.setOptions(none);
    auto *button = dlg.findChild<QAbstractButton *>(control);
    auto *box = dlg.findChild<QWidget *>(frame);
    auto *child = dlg.findChild<QWidget *>(inside);
    // findChild returns null for a wrong name, so a typing error in a row ends here and not in a
    // crash.
    QVERIFY(button && box && child);
    QVERIFY(!box->isEnabled());
    QVERIFY(!child->isEnabled());

    AnalysisOptions all = fromFlags(Flags(10, true));
    // Whole recording would win over the other modes, so it is cleared and only the mode named by
    // the row is set. In the first three rows no mode is set, which is fine as their frames depend
    // on check boxes.
    all.periodsNo = false;
    all.periodsAuto = control == "radioPeriodsAuto";
    all.periodsLabels = control == "radioPeriodsLabels";
    dlg.setOptions(all);
    QVERIFY(box->isEnabled());
    QVERIFY(child->isEnabled());

    // Unchecked again: by the option record or by another mode.
    dlg.setOptions(none);
    QVERIFY(!box->isEnabled());
    QVERIFY(!child->isEnabled());
}

void TestDataAnalysisDlg::preselection_data()
{
    QTest::addColumn<QList<QByteArray>>("names");
    // eye horz, eye vert, tilt roll, pitch, gravity, rotation roll, pitch, yaw
    QTest::addColumn<QVector<int>>("indexes");
    // Index 0 stands for "not found", so a recorder file offers its first two signals for the eyes
    // and nothing for the head.
    QTest::newRow("recorder") << NamedRecording::recorderNames()
                              << QVector<int> {1, 2, 0, 0, 0, 0, 0, 0};
    // Indexes count from 1 in the order of the names. The rotation lists take the calibrated
    // velocities at 3, 5 and 7, not the positions at 4, 6 and 8, and the tilt lists take 9 to 11.
    // Three of the names end in a space, which must not prevent a match.
    QTest::newRow("processed file") << QList<QByteArray> {"right eye - horizontal",
                                                          "right eye - vertical",
                                                          "head velocity X (roll) calibrated ",
                                                          "head position X (roll)",
                                                          "head velocity Y (pitch) calibrated ",
                                                          "head position Y (pitch)",
                                                          "head velocity Z (yaw) calibrated ",
                                                          "head position Z (yaw)",
                                                          "head tilt X (roll)",
                                                          "head tilt Y (pitch)",
                                                          "head tilt Z (gravity)"}
                                    << QVector<int> {1, 2, 9, 10, 11, 3, 5, 7};
    // The longer name at index 1 is taken although index 2 matches exactly: among names that start
    // with a candidate, the place in the file decides.
    QTest::newRow("earlier name starting with a candidate wins")
        << QList<QByteArray> {"Head tilt X (roll) filtered", "head tilt X (roll)"}
        << QVector<int> {0, 0, 1, 0, 0, 0, 0, 0};
    // "left eye position" comes first but only contains the candidate, so "eye position" at index
    // 2 is chosen. The vertical list finds nothing and stays at 0.
    QTest::newRow("start before containing")
        << QList<QByteArray> {"left eye position", "eye position"}
        << QVector<int> {2, 0, 0, 0, 0, 0, 0, 0};
    // No name starts with a candidate here, so the search falls back to names that contain one and
    // finds index 2.
    QTest::newRow("containing") << QList<QByteArray> {"battery", "filtered eye movement - vertical"}
                                << QVector<int> {0, 2, 0, 0, 0, 0, 0, 0};
    QTest::newRow("case matters") << QList<QByteArray> {"HEAD TILT X (ROLL)", "Eye Position"}
                                  << QVector<int> {0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("no signals") << QList<QByteArray> {} << QVector<int>(8, 0);
}

void TestDataAnalysisDlg::preselection()
{
    QFETCH(QList<QByteArray>, names);
    QFETCH(QVector<int>, indexes);
    DataAnalysisDlg dlg;
    QVERIFY(dlg.setFile(write(names)));
    // Each list has to hold this entry first and then all the signals in file order, which is why
    // index 0 means that nothing was found.
    QStringList items(QStringLiteral("Signal not found in the current data file"));
    for (const QByteArray &name : names)
        items << QString::fromLatin1(name);
    QVector<int> shown;
    for (QComboBox *combo :
         {dlg.ui.comboEyeHorz, dlg.ui.comboEyeVert, dlg.ui.comboHeadTiltRoll,
          dlg.ui.comboHeadTiltPitch, dlg.ui.comboHeadTiltGravity, dlg.ui.comboHeadRotationsRoll,
          dlg.ui.comboHeadRotationsPitch, dlg.ui.comboHeadRotationsYaw}) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        QCOMPARE(texts, items);
        // The drop-down is allowed as many lines as it has entries, so a long signal list can open
        // without scrolling.
        QCOMPARE(combo->maxVisibleItems(), items.size());
        shown << combo->currentIndex();
    }
    // The indexes are compared in one go after the loop, in the order of the combo boxes above.
    // The data rows must keep to that order.
    QCOMPARE(shown, indexes);
}

void TestDataAnalysisDlg::headerNotLoaded()
{
    const QString path = m_dir->filePath("broken.vexa");
    QVERIFY(writeFileBytes(path, "not a recording"));
    DataAnalysisDlg dlg;
    // Has to be set up before the call that logs. Qt Test also fails the test if this exact
    // message never arrives, so the line checks the message as well as silencing it.
    QTest::ignoreMessage(
        QtDebugMsg,
        qPrintable("ProcessWizard::setFile() - load data header failed from file " + path));
    QVERIFY(!dlg.setFile(path));
    // After a failed load the list is fully empty, without even the "not found" entry.
    QCOMPARE(dlg.ui.comboEyeHorz->count(), 0);
    QVERIFY(dlg.ui.labelOutputName->text().isEmpty());
}

void TestDataAnalysisDlg::proposedFiles()
{
    // The extra dot tells the two ways of cutting the name apart: the companion files are looked
    // up with "rec.2015", while the results file is named after "rec".
    const QString data = write({"eye position"}, "rec.2015.vexa");
    for (const char *name : {"rec.2015_left.sacc", "rec analysed.txt"})
        QVERIFY(writeFileBytes(m_dir->filePath(name), {}));
    // Both label files could belong to the recording. The one with the fuller name,
    // "rec.2015.lab", has to win, which the tree shows by listing "rest" and not "first part".
    writeLabels("rec.lab", {VexaLabel(0, 5000, "first part", "", Qt::red, true)});
    writeLabels("rec.2015.lab", {VexaLabel(1000, 3000, "rest", "", Qt::red, true)});

    DataAnalysisDlg dlg;
    dlg.show();
    QVERIFY(dlg.setFile(data));
    QCOMPARE(dlg.ui.labelFileSaccades->text(), m_dir->filePath("rec.2015_left.sacc"));
    // Taken by a similar name: the user is told.
    QVERIFY(dlg.ui.labelSaccadesSimilar->isVisibleTo(&dlg));
    QCOMPARE(dlg.ui.labelPeriodsLabelsFile->text(), m_dir->filePath("rec.2015.lab"));
    // Label times are in milliseconds and the tree shows seconds: 1000 to 3000 gives 1.000, 3.000
    // and a duration of 2.000.
    QCOMPARE(rows(dlg.ui.treePeriodsLabels), QStringList {"1  |rest|1.000|3.000|2.000"});
    // "rec analysed.txt" already exists, so a number is added to the proposal and the earlier
    // results are not overwritten.
    QCOMPARE(dlg.m_sOutputFile, m_dir->filePath("rec analysed (1).txt"));
    QCOMPARE(dlg.ui.labelOutputFolder->text(), m_dir->path());
    QCOMPARE(dlg.ui.labelOutputName->text(), QStringLiteral("rec analysed (1).txt"));

    const AnalysisOptions o = dlg.options(true);
    QCOMPARE(o.saccadesFile, m_dir->filePath("rec.2015_left.sacc"));
    QCOMPARE(o.labelsFile, m_dir->filePath("rec.2015.lab"));
}

void TestDataAnalysisDlg::labelPeriodsTree()
{
    const QColor c(Qt::green);
    // Two of these six labels become periods. The point and the line have no duration, 999 ms is
    // too short and the reversed one ends before it starts. The signal period lasts exactly 1000
    // ms and is kept. The unnamed label is called "Label No. 2" after its place among the kept
    // periods, not its sixth place in the file.
    writeLabels("rec.lab",
                {VexaLabel(1u, 500u, 2.5, "point", "", c), VexaLabel(3000, "line", "", c),
                 VexaLabel(1000, 1999, "999 ms", "", c, true),
                 VexaLabel(2u, 1500u, 2500u, "signal period", "", c),
                 VexaLabel(8000, 7000, "reversed", "", c, true),
                 VexaLabel(4000, 6250, "", "", c, true)});
    DataAnalysisDlg dlg;
    QVERIFY(dlg.setFile(write({"eye position"})));
    QCOMPARE(
        rows(dlg.ui.treePeriodsLabels),
        QStringList({"1  |signal period|1.500|2.500|1.000", "2  |Label No. 2|4.000|6.250|2.250"}));
    const QTreeWidgetItem *item = dlg.ui.treePeriodsLabels->topLevelItem(1);
    QCOMPARE(item->textAlignment(0), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(item->textAlignment(1), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(item->textAlignment(4), int(Qt::AlignRight | Qt::AlignVCenter));
    // The dialog is never shown in this test, so isVisible() would be false in any case.
    // isHidden() tells whether the label itself was hidden.
    QVERIFY(dlg.ui.labelSaccadesSimilar->isHidden());
    QVERIFY(dlg.ui.labelFileSaccades->text().isEmpty());
}

void TestDataAnalysisDlg::labelsChooser()
{
    const QColor c(Qt::green);
    writeLabels("rec.lab", {VexaLabel(0, 2000, "own", "", c, true)});
    const QString other = writeLabels(
        "other.lab",
        {VexaLabel(0, 4000, "other", "", c, true), VexaLabel(5000, 6500, "more", "", c, true)});
    // At 999 ms this label is just too short for a period, so a proper label file yields an empty
    // tree.
    const QString shortOnes = writeLabels("short.lab", {VexaLabel(0, 999, "brief", "", c, true)});
    const QString foreign = m_dir->filePath("foreign.lab");
    QVERIFY(writeFileBytes(foreign, "no labels here\n"));

    DataAnalysisDlg dlg;
    QVERIFY(dlg.setFile(write({"eye position"})));
    QCOMPARE(dlg.ui.treePeriodsLabels->topLevelItemCount(), 1);
    // Enables the frame around the chooser button. click() does nothing on a disabled button, and
    // the prepared replies would stay unused.
    dlg.ui.radioPeriodsLabels->setChecked(true);

    // The replies are used in the order they are pushed, one for each dialog the wizard opens. An
    // empty string is what a cancelled file chooser returns.
    DialogAnswers answers;
    answers.push(QVariant(QString())); // cancelled
    answers.push(QVariant(other));
    answers.push(QVariant(shortOnes));
    answers.push(QVariant(foreign));
    dlg.ui.buttonPeriodsLabelsFile->click();
    // The chooser did open, so the unchanged file and tree below are the result of cancelling and
    // not of a click without effect.
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(dlg.ui.labelPeriodsLabelsFile->text(), m_dir->filePath("rec.lab"));
    QCOMPARE(rows(dlg.ui.treePeriodsLabels), QStringList {"1  |own|0.000|2.000|2.000"});
    const DialogSeam::Request &r = answers.requests().first();
    QCOMPARE(r.kind, DialogSeam::Request::OpenFile);
    QCOMPARE(r.title, QStringLiteral("Select labels file"));
    QCOMPARE(r.dir, m_dir->path());
    QCOMPARE(r.filter, QStringLiteral("Labels file (*.lab);;All files (*)"));

    dlg.ui.buttonPeriodsLabelsFile->click();
    QCOMPARE(dlg.ui.labelPeriodsLabelsFile->text(), other);
    QCOMPARE(rows(dlg.ui.treePeriodsLabels),
             QStringList({"1  |other|0.000|4.000|4.000", "2  |more|5.000|6.500|1.500"}));
    dlg.ui.buttonPeriodsLabelsFile->click();
    // The chosen file replaces the former one even when it gives no periods, and the old rows are
    // cleared.
    QCOMPARE(dlg.ui.labelPeriodsLabelsFile->text(), shortOnes);
    QCOMPARE(dlg.ui.treePeriodsLabels->topLevelItemCount(), 0);
    // A file that is no label file lists nothing and names the file.
    dlg.ui.buttonPeriodsLabelsFile->click();
    QCOMPARE(dlg.ui.labelPeriodsLabelsFile->text(), foreign);
    QCOMPARE(dlg.ui.treePeriodsLabels->topLevelItemCount(), 0);
    // The path is handed on just as chosen, although no period could be read from it.
    QCOMPARE(dlg.options(true).labelsFile, foreign);
}

void TestDataAnalysisDlg::saccadesChooser()
{
    const QString data = write({"eye position"}, "recording.vexa");
    // The name only begins like that of the recording, so the wizard takes the file but shows its
    // notice about a similar name.
    const QString loose = m_dir->filePath("recording_2.sacc");
    QVERIFY(writeFileBytes(loose, {}));
    DataAnalysisDlg dlg;
    // isVisible() is true only for widgets in a window that is shown, so the notice could not be
    // checked without this.
    dlg.show();
    QVERIFY(dlg.setFile(data));
    QVERIFY(dlg.ui.labelSaccadesSimilar->isVisible());
    // Enables the frame that holds the saccades button, which would ignore clicks otherwise.
    dlg.ui.checkEyeMovements->setChecked(true);

    // No such file is created: the wizard shows and returns the chosen path without asking for the
    // file to exist.
    const QString chosen = QStringLiteral("/elsewhere/chosen.sacc");
    DialogAnswers answers;
    answers.push(QVariant(QString()));
    answers.push(QVariant(chosen));
    dlg.ui.buttonFileSaccades->click();
    QCOMPARE(answers.requests().size(), 1);
    // Cancelling keeps the detected file, and the notice with it, since the user has still not
    // confirmed that file.
    QCOMPARE(dlg.ui.labelFileSaccades->text(), loose);
    QVERIFY(dlg.ui.labelSaccadesSimilar->isVisible());
    const DialogSeam::Request &r = answers.requests().first();
    QCOMPARE(r.title, QStringLiteral("Select saccades file"));
    QCOMPARE(r.dir, m_dir->path());
    QCOMPARE(r.filter, QStringLiteral("Saccades file (*.sacc);;All files (*)"));

    // The user's own choice needs no warning.
    dlg.ui.buttonFileSaccades->click();
    QCOMPARE(dlg.ui.labelFileSaccades->text(), chosen);
    QVERIFY(!dlg.ui.labelSaccadesSimilar->isVisible());
    QCOMPARE(dlg.options(true).saccadesFile, chosen);
}

void TestDataAnalysisDlg::outputChooser_data()
{
    QTest::addColumn<QString>("answer"); // relative to the test folder
    QTest::addColumn<QString>("result"); // the results file after the choice; empty: unchanged
    // Accepted as typed: the path is not shortened and no ".txt" is added, although the chooser's
    // filter suggests that ending.
    QTest::newRow("chosen as it is") << "sub/../table"
                                     << "table";
    QTest::newRow("cancelled") << ""
                               << "";
    QTest::newRow("the data file") << "rec.vexa"
                                   << "";
    // Names the data file by a detour, so comparing the path strings alone would miss it and the
    // results would overwrite the recording.
    QTest::newRow("the data file by another path") << "sub/../rec.vexa"
                                                   << "";
    QTest::newRow("the saccades file") << "rec.sacc"
                                       << "";
    QTest::newRow("the labels file") << "rec.lab"
                                     << "";
}

void TestDataAnalysisDlg::outputChooser()
{
    QFETCH(QString, answer);
    QFETCH(QString, result);
    const QString data = write({"eye position"});
    // The folder has to exist, or a path through "sub/.." would not lead to a file on every
    // platform.
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    // The saccades and label files must be there before setFile, which picks them up as inputs.
    // Only then can the choice of one of them be refused.
    QVERIFY(writeFileBytes(m_dir->filePath("rec.sacc"), {}));
    writeLabels("rec.lab", {});
    DataAnalysisDlg dlg;
    QVERIFY(dlg.setFile(data));
    const QString proposed = dlg.m_sOutputFile;
    QCOMPARE(proposed, m_dir->filePath("rec analysed.txt"));

    DialogAnswers answers;
    answers.push(QVariant(answer.isEmpty() ? QString() : m_dir->filePath(answer)));
    // Answers the warning box. Rows without a refusal open only the chooser and leave this reply
    // unused.
    answers.push(QVariant(int(QMessageBox::Ok)));
    dlg.ui.buttonOutputFile->click();
    QVERIFY(!answers.requests().isEmpty());
    const DialogSeam::Request &r = answers.requests().first();
    QCOMPARE(r.kind, DialogSeam::Request::SaveFile);
    QCOMPARE(r.title, QStringLiteral("Select destination file"));
    QCOMPARE(r.dir, m_dir->path());
    QCOMPARE(r.filter, QStringLiteral("Text file (*.txt);;All files (*)"));

    // An empty "result" means that the proposal stays, which is true of both a cancelled and a
    // refused choice. A non-empty answer marks the refusal, and that brings a second request, the
    // warning.
    const bool refused = !answer.isEmpty() && result.isEmpty();
    QCOMPARE(answers.requests().size(), refused ? 2 : 1);
    if (refused) {
        QCOMPARE(answers.requests().at(1).icon, QMessageBox::Warning);
        QCOMPARE(answers.requests().at(1).text,
                 QStringLiteral("The results file cannot be the data file, the saccades file or "
                                "the labels file. Please choose another results file."));
    }
    // "result" only tells whether the choice is taken. The expected path is built from "answer",
    // so "sub/../table" has to come back with its detour.
    const QString expected = result.isEmpty() ? proposed : m_dir->filePath(answer);
    QCOMPARE(dlg.m_sOutputFile, expected);
    QCOMPARE(dlg.ui.labelOutputFolder->text(), QFileInfo(expected).absolutePath());
    QCOMPARE(dlg.ui.labelOutputName->text(), QFileInfo(expected).fileName());
}

void TestDataAnalysisDlg::navigation()
{
    DataAnalysisDlg dlg;
    QVERIFY(dlg.setFile(write(NamedRecording::recorderNames())));
    // Back on the first page must leave the index at 0 and not step below it.
    dlg.ui.buttonBack->click();
    QCOMPARE(dlg.ui.stackMain->currentIndex(), 0);
    // Covers the pages between the first and the report. The report page is left out because Next
    // changes its text there.
    for (int page = 1; page < DataAnalysisDlg::PageReport; ++page) {
        dlg.ui.buttonNext->click();
        QCOMPARE(dlg.ui.stackMain->currentIndex(), page);
        QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Next"));
    }
    // Text left in the report must give way to the ready message when the page is entered.
    dlg.ui.editReport->setPlainText(QStringLiteral("typed by the user"));
    dlg.ui.buttonNext->click();
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataAnalysisDlg::PageReport));
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Analyse"));
    QVERIFY(dlg.ui.buttonNext->isEnabled());
    QCOMPARE(dlg.ui.editReport->toPlainText(),
             QStringLiteral("Data ready for analysis - press Analyse button to start!"));

    dlg.ui.buttonBack->click();
    // Going back has to undo the change of the button text, or Next would still read Analyse on
    // the file page.
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataAnalysisDlg::PageFile));
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Next"));
    dlg.ui.buttonBack->click();
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Next"));
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataAnalysisDlg::PagePeriods));
}

void TestDataAnalysisDlg::reportAfterFailedRun()
{
    DataAnalysisDlg dlg;
    QVERIFY(dlg.setFile(write({"eye position"})));
    runUnwritable(dlg);
    // A failed run must not count as analysed, and it has to release the buttons so that the user
    // can pick another folder and try again.
    QVERIFY(!dlg.m_bAnalysed);
    QVERIFY(!dlg.m_bAnalysing);
    QVERIFY(dlg.ui.buttonBack->isEnabled());
    QVERIFY(dlg.ui.buttonNext->isEnabled());
    QVERIFY(dlg.ui.buttonCancel->isEnabled());
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Analyse"));
    QVERIFY(!QFile::exists(dlg.m_sOutputFile));

    // Leaving the report page and returning replaces the report of the failed run with the ready
    // message.
    dlg.ui.buttonBack->click();
    dlg.ui.buttonNext->click();
    QCOMPARE(dlg.ui.editReport->toPlainText(),
             QStringLiteral("Data ready for analysis - press Analyse button to start!"));
}

void TestDataAnalysisDlg::cancelOutsideRun()
{
    DataAnalysisDlg dlg;
    QVERIFY(dlg.setFile(write({"eye position"})));
    // The run is over by now, so Cancel has no analysis to stop and closes the dialog.
    runUnwritable(dlg);
    // The spy must be connected before the click. It carries the proof, because result() is
    // already 0, the value of Rejected, in a dialog that was never closed.
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    dlg.ui.buttonCancel->click();
    QCOMPARE(rejected.size(), 1);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDataAnalysisDlg)
#include "tst_dataanalysisdlg.moc"
