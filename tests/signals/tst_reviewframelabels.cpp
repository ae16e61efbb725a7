/*
 * Drives a loaded review window's label commands and checks what they leave in the plot, in the
 * actions and on disk. Each test first queues answers in DialogAnswers, then calls a window slot
 * directly. File dialogs, message boxes and custom dialogs take those answers in the order they
 * were pushed, so an answer must be queued before the command that needs it. A handler pushed as a
 * function can work the open dialog's widgets before it returns the result. Afterwards the tests
 * compare the recorded requests, the plot's label list, the action states and the bytes of the
 * written files.
 */
#include "comboinput.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "labelexport.h"
#include "loadedwindow.h"
#include "markersmanagerdlg.h"
#include "mouseinput.h"
#include "shownpositionrows.h"
#include "vexalabeldlg.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

// The label commands of the Signals browser: label files and the unsaved
// state, editing and deleting from the plot menu, the labels manager and
// the label export.
class TestReviewFrameLabels : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test, except that a slot ending in _data fills the table
    // for the slot of the same name. The slots without a table run once.
    void states_data();
    void states();
    void failedSaveGivesTheSystemReason();
    void labelFileFilters();
    void editedLabelMovesLast();
    void manager_data();
    void manager();
    void pointPositionInShownUnits_data();
    void pointPositionInShownUnits();
    void exportFile_data();
    void exportFile();
    void exportRefusals_data();
    void exportRefusals();
    void dataFileIsNeverAnOutput();
    void labelsOfAnotherRecording();

private:
    // These two are not slots, so Qt Test does not run them as tests.
    static QList<VexaLabel> timeLines(int count, uint firstMs = 1000);
    static QStringList names(const QList<VexaLabel> &labels);
};

// Gives time lines one second apart, named from L1 in time order. With the default firstMs,
// timeLines(3) gives L1 at 1000 ms, L2 at 2000 ms and L3 at 3000 ms. A count of 0 gives an empty
// list.
QList<VexaLabel> TestReviewFrameLabels::timeLines(int count, uint firstMs)
{
    QList<VexaLabel> labels;
    for (int i = 0; i < count; ++i)
        labels << VexaLabel(firstMs + 1000u * uint(i), QStringLiteral("L%1").arg(i + 1),
                            QString(), QColor(Qt::red));
    return labels;
}

// Keeps the order of the given list, so comparing the result checks the order of the labels as
// well as which ones are there.
QStringList TestReviewFrameLabels::names(const QList<VexaLabel> &labels)
{
    QStringList list;
    for (const VexaLabel &l : labels)
        list << l.name();
    return list;
}

// A window with `before` labels (time lines L1.. from 1 s), maybe a label
// file of its own and unsaved changes, runs one command. Answers: a text is
// a file dialog's answer (a name in the test folder, "" for cancel, a
// "|filter" after it chooses that filter); a number answers a box or dialog.
// Asked: a message's text up to the first '/', a file dialog's caption, or
// "dialog" for a custom dialog.
void TestReviewFrameLabels::states_data()
{
    // The values streamed into a row must follow the order of these columns. The first five set up
    // the case and answer its dialogs; from "asked" on they are what is expected afterwards, with
    // "save" and "manage" the enabled states of the two actions.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("ownFile");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("manage");
    QTest::addColumn<QString>("file"); // "" none, else the file name
    QTest::addColumn<QStringList>("labels");

    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const int ok = QMessageBox::Ok;
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    const QString open = "Select Vexa labels file";
    const QString saveAs = "Select destination file";
    const QString failedLoad = "Failed to load labels from file ";
    const QString failedSave = "Failed to save labels to the file ";
    const QString exists = "The file saved.lab already exists! Would you like to overwrite it?";
    const QString clear
        = "This operation will remove all current labels! Would you like to continue?";
    const QStringList five {"L1", "L2", "L3", "L4", "L5"};
    const QStringList three {"F1", "F2", "F3"};

    QTest::newRow("open replaces") << "open" << 5 << false << true << QVariantList({"three.lab"})
                                   << QStringList({open}) << false << true << "three.lab"
                                   << three;
    // A label file without labels counts as a failed load: the five labels, the empty file name
    // and the unsaved state stay as they were.
    QTest::newRow("open an empty file")
        << "open" << 5 << false << true << QVariantList({"empty.lab", ok})
        << QStringList({open, failedLoad}) << true << true << "" << five;
    QTest::newRow("open a foreign file")
        << "open" << 1 << true << false << QVariantList({"foreign.lab", ok})
        << QStringList({open, failedLoad}) << false << true << "own.lab"
        << QStringList({"L1"});
    QTest::newRow("open cancelled") << "open" << 2 << false << true << QVariantList({""})
                                    << QStringList({open}) << true << true << ""
                                    << QStringList({"L1", "L2"});
    // Adding to an empty window ends like opening: the window takes over the file's name and has
    // nothing unsaved. With labels already there, as in the next row, the name is taken over too,
    // but the mix is not what the file holds, so saving stays enabled.
    QTest::newRow("add to none") << "add" << 0 << false << false << QVariantList({"three.lab"})
                                 << QStringList({open}) << false << true << "three.lab" << three;
    QTest::newRow("add to some") << "add" << 2 << true << false << QVariantList({"three.lab"})
                                 << QStringList({open}) << true << true << "three.lab"
                                 << QStringList({"L1", "L2", "F1", "F2", "F3"});
    QTest::newRow("add fails") << "add" << 2 << false << false
                               << QVariantList({"empty.lab", ok}) << QStringList({open, failedLoad})
                               << false << true << "" << QStringList({"L1", "L2"});
    QTest::newRow("save to own file") << "save" << 2 << true << true << QVariantList()
                                      << QStringList() << false << true << "own.lab"
                                      << QStringList({"L1", "L2"});
    // "fresh" has no suffix, so the labels filter adds .lab. A typed suffix such as .txt is kept,
    // and under "All files (*)" nothing is added.
    QTest::newRow("save without a file asks")
        << "save" << 2 << false << true << QVariantList({"fresh"}) << QStringList({saveAs})
        << false << true << "fresh.lab" << QStringList({"L1", "L2"});
    QTest::newRow("save as, typed with a suffix")
        << "saveAs" << 1 << true << true << QVariantList({"saved.txt"}) << QStringList({saveAs})
        << false << true << "saved.txt" << QStringList({"L1"});
    // The name stays "saved", which is not the prepared saved.lab, so no overwrite question is
    // expected.
    QTest::newRow("save as, all files keeps the name")
        << "saveAs" << 1 << false << true << QVariantList({"saved|All files (*)"})
        << QStringList({saveAs}) << false << true << "saved" << QStringList({"L1"});
    QTest::newRow("save as over a file, yes")
        << "saveAs" << 1 << false << true << QVariantList({"saved.lab", yes})
        << QStringList({saveAs, exists}) << false << true << "saved.lab" << QStringList({"L1"});
    QTest::newRow("save as over a file, no")
        << "saveAs" << 1 << false << true << QVariantList({"saved.lab", no})
        << QStringList({saveAs, exists}) << true << true << "" << QStringList({"L1"});
    QTest::newRow("save as cancelled") << "saveAs" << 1 << true << true << QVariantList({""})
                                       << QStringList({saveAs}) << true << true << "own.lab"
                                       << QStringList({"L1"});
    // The folder "missing" is never created, so the write fails. The window must then keep its
    // earlier file name and stay unsaved, or a later save would go to a file that does not exist.
    QTest::newRow("save fails") << "saveAs" << 1 << true << true
                                << QVariantList({"missing/out.lab", ok})
                                << QStringList({saveAs, failedSave}) << true << true << "own.lab"
                                << QStringList({"L1"});
    // Saving an empty list is allowed and clears the unsaved state, while the manager stays
    // disabled because there is nothing to manage.
    QTest::newRow("save without labels") << "saveAs" << 0 << false << true
                                         << QVariantList({"none"}) << QStringList({saveAs})
                                         << false << false << "none.lab" << QStringList();
    QTest::newRow("clear, no") << "clear" << 2 << true << true << QVariantList({no})
                               << QStringList({clear}) << true << true << "own.lab"
                               << QStringList({"L1", "L2"});
    QTest::newRow("clear, yes") << "clear" << 2 << true << true << QVariantList({yes})
                                << QStringList({clear}) << false << false << ""
                                << QStringList();
    // The question comes even when there is nothing to remove.
    QTest::newRow("clear without labels") << "clear" << 0 << false << false << QVariantList({yes})
                                          << QStringList({clear}) << false << false << ""
                                          << QStringList();
    // Accepting without changing a field still counts as an edit: L1 goes behind L2 and the window
    // becomes unsaved.
    QTest::newRow("edit accepted") << "edit" << 2 << true << false << QVariantList({accepted})
                                   << QStringList({"dialog"}) << true << true << "own.lab"
                                   << QStringList({"L2", "L1"});
    QTest::newRow("edit cancelled") << "edit" << 2 << true << false << QVariantList({rejected})
                                    << QStringList({"dialog"}) << false << true << "own.lab"
                                    << QStringList({"L1", "L2"});
    QTest::newRow("delete one of two") << "delete" << 2 << true << false << QVariantList()
                                       << QStringList() << true << true << "own.lab"
                                       << QStringList({"L2"});
    // Deleting the last label disables the manager but keeps the file name, so the now empty list
    // can still be saved to the same file.
    QTest::newRow("delete the only one") << "delete" << 1 << true << false << QVariantList()
                                         << QStringList() << true << false << "own.lab"
                                         << QStringList();
    QTest::newRow("manage accepted") << "manage" << 2 << true << false << QVariantList({accepted})
                                     << QStringList({"dialog"}) << true << true << "own.lab"
                                     << QStringList({"L1", "L2"});
    QTest::newRow("manage cancelled") << "manage" << 2 << true << false
                                      << QVariantList({rejected}) << QStringList({"dialog"})
                                      << false << true << "own.lab" << QStringList({"L1", "L2"});
}

void TestReviewFrameLabels::states()
{
    QFETCH(QString, command);
    QFETCH(int, before);
    QFETCH(bool, ownFile);
    QFETCH(bool, unsaved);
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, save);
    QFETCH(bool, manage);
    QFETCH(QString, file);
    QFETCH(QStringList, labels);

    // The answers are declared before the window here and in the other tests. Locals are destroyed
    // in reverse order, so the window goes first, while the answers still exist.
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    const QDir dir(f.dir.path());
    // The starting state of a freshly loaded window: no labels to manage, nothing to save and no
    // label file.
    QVERIFY(!w.m_pActionSaveMarkers->isEnabled());
    QVERIFY(!w.m_pActionManageMarkers->isEnabled());
    QVERIFY(w.m_sLabelsFileName.isEmpty());
    QVERIFY(VexaLabel::save(dir.filePath("three.lab"),
                            {VexaLabel(500u, "F1", QString(), Qt::blue),
                             VexaLabel(0u, 700u, "F2", QString(), Qt::blue),
                             VexaLabel(800u, 900u, "F3", QString(), Qt::blue, true)}));
    // These files are the bad and the occupied targets: a label file without labels, a file with
    // another section header, and an existing saved.lab whose content "old" shows whether it was
    // overwritten.
    QVERIFY(VexaLabel::save(dir.filePath("empty.lab"), {}));
    QVERIFY(writeFileBytes(dir.filePath("foreign.lab"), "[OTHER]\nlabel_count=1\n"));
    QVERIFY(writeFileBytes(dir.filePath("saved.lab"), "old"));

    // The labels go straight into the plot and not through a command, so the action states and the
    // file name have to be set by hand to match the row.
    for (const VexaLabel &l : timeLines(before))
        w.m_pPlot->addLabel(l);
    w.m_pActionManageMarkers->setEnabled(before > 0);
    w.m_pActionSaveMarkers->setEnabled(unsaved);
    if (ownFile) {
        w.m_sLabelsFileName = dir.filePath("own.lab");
        QVERIFY(VexaLabel::save(w.m_sLabelsFileName, w.m_pPlot->labelsList()));
        // Taken after the save, so that the stamp describes own.lab as it now is on disk. The row
        // that saves to its own file expects no question.
        w.m_labelsStamp = FileStamp::of(w.m_sLabelsFileName);
    }

    QStringList requests;
    for (const QVariant &answer : answers) {
        // The handler runs later, inside the command, when this loop is over. It therefore copies
        // answer and dir, and refers only to requests, which outlives the command.
        dialogs.push([&requests, answer, dir](DialogSeam::Request &r) {
            // Cutting at the first slash drops the temporary folder, which differs on each run:
            // "Failed to load labels from file /..." becomes the text up to and including "file ".
            // Without a slash indexOf gives -1, and left(-1) returns the whole text.
            if (r.kind == DialogSeam::Request::Message)
                requests << r.text.left(r.text.indexOf(QLatin1Char('/')));
            else if (r.kind == DialogSeam::Request::Dialog)
                requests << QStringLiteral("dialog");
            else
                requests << r.title;
            // Numbers are results of boxes and dialogs and go back unchanged; only strings are
            // treated as file names.
            if (answer.type() != QVariant::String)
                return answer;
            const QString text = answer.toString();
            if (text.isEmpty())
                return QVariant(QString());
            if (text.contains(QLatin1Char('|')))
                r.selectedFilter = text.section(QLatin1Char('|'), 1);
            // Takes the part before the bar: "saved|All files (*)" selects the filter "All files
            // (*)" and answers with the path of "saved" in the test folder. A text without a bar
            // is used whole and leaves the offered filter alone.
            return QVariant(dir.filePath(text.section(QLatin1Char('|'), 0, 0)));
        });
    }
    if (command == QLatin1String("open"))
        w.onLoadMarkers();
    else if (command == QLatin1String("add"))
        w.onAddMarkers();
    else if (command == QLatin1String("save"))
        w.onSaveMarkers();
    else if (command == QLatin1String("saveAs"))
        w.onSaveMarkersAs();
    else if (command == QLatin1String("clear"))
        w.onNewMarkers();
    else if (command == QLatin1String("manage"))
        w.onManageMarkers();
    else {
        // The menu point is given in seconds, so 1.0 meets L1 at 1000 ms. Editing and deleting
        // work on the label remembered in m_nMenuLabel, so this call has to come before them.
        w.preparePlotMenu(0, QPointF(1.0, 0.0)); // on L1
        QVERIFY(w.m_nMenuLabel != 0);
        if (command == QLatin1String("edit"))
            w.onEditLabel();
        else
            w.onDeleteLabel();
    }

    QCOMPARE(requests, asked);
    // The comparison above shows that the expected questions came in order; this one shows that no
    // prepared answer was left unused.
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(w.m_pActionSaveMarkers->isEnabled(), save);
    QCOMPARE(w.m_pActionManageMarkers->isEnabled(), manage);
    QCOMPARE(w.m_sLabelsFileName, file.isEmpty() ? QString() : dir.filePath(file));
    QCOMPARE(names(w.m_pPlot->labelsList()), labels);
    // Ids restart when the labels are replaced.
    if (command == QLatin1String("open") && labels == QStringList({"F1", "F2", "F3"}))
        QCOMPARE(w.m_pPlot->label(3).name(), QStringLiteral("F3"));
    // What was saved is what is shown.
    if (!save && !file.isEmpty() && command.startsWith(QLatin1String("save")))
        QCOMPARE(names(VexaLabel::load(dir.filePath(file))), labels);
    if (asked.contains("The file saved.lab already exists! Would you like to overwrite it?")
        && file.isEmpty())
        QCOMPARE(fileBytes(dir.filePath("saved.lab")), QByteArray("old"));
}

// The box names the file and carries what the system said as its detail.
void TestReviewFrameLabels::failedSaveGivesTheSystemReason()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.m_pPlot->addLabel(VexaLabel(500u, "L1", QString(), Qt::blue));
    const QString path = QDir(f.dir.path()).filePath("missing/out.lab");
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    QVERIFY(!w.writeLabels(path));
    QCOMPARE(dialogs.requests().size(), 1);
    const DialogSeam::Request &r = dialogs.requests().first();
    QCOMPARE(r.text, "Failed to save labels to the file " + path);
    QVERIFY2(r.detail.contains("No such file or directory"), qPrintable(r.detail));
}

// Cancels both file dialogs and looks only at how they were set up: the same filters and start
// folder, with the label filter preselected for saving. The last check makes sure that cancelling
// leaves the remembered folder at the data file's.
void TestReviewFrameLabels::labelFileFilters()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    dialogs.push(QVariant(QString()));
    w.onLoadMarkers();
    dialogs.push(QVariant(QString()));
    w.onSaveMarkersAs();
    for (const DialogSeam::Request &r : dialogs.requests()) {
        QCOMPARE(r.filter, QStringLiteral("Vexa labels file (*.lab);;All files (*)"));
        QCOMPARE(r.dir, w.m_sDirLoad);
    }
    QCOMPARE(dialogs.requests().at(0).title, QStringLiteral("Select Vexa labels file"));
    QCOMPARE(dialogs.requests().at(1).title, QStringLiteral("Select destination file"));
    QCOMPARE(dialogs.requests().at(1).selectedFilter, QStringLiteral("Vexa labels file (*.lab)"));
    QCOMPARE(w.m_sDirLoad, f.dir.path());
}

// Edit label gives the edited label a new id: the export numbers it last.
void TestReviewFrameLabels::editedLabelMovesLast()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    for (const VexaLabel &l : timeLines(3))
        w.m_pPlot->addLabel(l);
    w.preparePlotMenu(0, QPointF(2.0, 0.0));
    // Works the real dialog: clicking OK runs the dialog's own handling of the new name before the
    // handler returns its result to the window.
    dialogs.push([](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<VexaLabelDlg *>(r.dialog);
        dlg->editName->setText(QStringLiteral("Edited"));
        dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
        return QVariant(int(QDialog::Accepted));
    });
    w.onEditLabel();
    // The menu label is forgotten after the edit, because the id it held no longer belongs to a
    // label.
    QCOMPARE(w.m_nMenuLabel, 0u);
    QCOMPARE(names(w.m_pPlot->labelsList()), QStringList({"L1", "L3", "Edited"}));
    // The line break in front ties the 3 to the start of a row, so it is the row number: "Edited"
    // is third after L1 and L3.
    QVERIFY(LabelExport::table(w.m_pPlot->labelsList())
                .contains(QStringLiteral("\n3;time_line;Edited;")));

    // Without a file, or without a label at the menu point, nothing happens.
    w.m_nMenuLabel = 0;
    w.onEditLabel();
    w.onDeleteLabel();
    w.m_nMenuLabel = 99; // no such label
    w.onEditLabel();
    // Still only the one request from the first edit: none of the calls without a valid label
    // opened a dialog.
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(w.m_pPlot->labelsList().size(), 3);
}

// The same work is done inside the manager in both rows; only the result it closes with decides
// whether the plot takes it over.
void TestReviewFrameLabels::manager_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("accepted") << int(QDialog::Accepted);
    QTest::newRow("cancelled") << int(QDialog::Rejected);
}

void TestReviewFrameLabels::manager()
{
    QFETCH(int, result);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    // Added out of time order: the manager lists them by time.
    w.m_pPlot->addLabel(VexaLabel(5000u, "late", QString(), Qt::red));
    w.m_pPlot->addLabel(VexaLabel(1u, 1000u, 2.5, "early", QString(), Qt::red));
    w.m_pPlot->addLabel(VexaLabel(3000u, "gone", QString(), Qt::red));
    w.m_pActionManageMarkers->setEnabled(true);
    w.m_markersManager.position = QPoint(40, 30);
    w.m_markersManager.size = QSize(700, 500);
    QPoint shownAt;
    QSize shownSize;
    QStringList signalEntries;
    // The dialog is read here because its widgets can be relied on only while the handler runs. It
    // must first show the remembered place and size, and is then moved and resized to see that the
    // new ones are remembered.
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<MarkersManagerDlg *>(r.dialog);
        shownAt = dlg->pos();
        shownSize = dlg->size();
        for (int i = 0; i < dlg->comboSignal->count(); ++i)
            signalEntries << dlg->comboSignal->itemText(i);
        dlg->treeWidget->topLevelItem(1)->setSelected(true); // "gone"
        dlg->buttonDeleteLabels->click();
        dlg->move(60, 70);
        dlg->resize(720, 530);
        return QVariant(result);
    });
    // Used while the first handler is still running, as the delete button asks its question from
    // inside the click.
    dialogs.push(QVariant(0)); // "Yes, delete"
    w.m_labelTemplates = {{"T", "n", "d", Qt::blue}};
    w.onManageMarkers();
    QCOMPARE(shownAt, QPoint(40, 30));
    QCOMPARE(shownSize, QSize(700, 500));
    QCOMPARE(signalEntries,
             QStringList({"Eye movement - horizontal", "Eye movement - vertical", "Light",
                          "<not used>", "<keep>"}));
    // Place and size are remembered after cancelling too, unlike the changes to the labels.
    QCOMPARE(w.m_markersManager.position, std::optional<QPoint>(QPoint(60, 70)));
    QCOMPARE(w.m_markersManager.size, std::optional<QSize>(QSize(720, 530)));
    QCOMPARE(w.m_labelTemplates.size(), 1);
    // Accepting replaces the plot's labels by the manager's list, so they come back in time order
    // with new ids, and the point keeps its position 2.5. Cancelling leaves the three labels in
    // the order they were added, and nothing unsaved.
    if (result == QDialog::Accepted) {
        QCOMPARE(names(w.m_pPlot->labelsList()), QStringList({"early", "late"}));
        QCOMPARE(w.m_pPlot->label(1).name(), QStringLiteral("early")); // ids restart at 1
        QCOMPARE(w.m_pPlot->label(1).position(), 2.5);
        QVERIFY(w.m_pActionSaveMarkers->isEnabled());
    } else {
        QCOMPARE(names(w.m_pPlot->labelsList()), QStringList({"late", "early", "gone"}));
        QVERIFY(!w.m_pActionSaveMarkers->isEnabled());
    }
    QVERIFY(w.m_pActionManageMarkers->isEnabled());
}

// Both editors show a point label's position as its plot shows it, with the
// plot's unit, store a typed position back as a raw value, and keep the
// number shown, in the new signal's units, when the label moves.
void TestReviewFrameLabels::pointPositionInShownUnits_data()
{
    QTest::addColumn<bool>("manager");
    ShownPositionRows::addColumns();
    // Each shared row is added twice, once for each editor. The function streams the manager flag
    // first because its column was declared before the shared ones; in another order the values
    // would land in the wrong columns.
    for (const bool manager : {false, true})
        ShownPositionRows::addRows(
            QLatin1String(manager ? "manager: " : "dialog: "),
            [manager](QTestData &data) -> QTestData & { return data << manager; });
}

void TestReviewFrameLabels::pointPositionInShownUnits()
{
    const ShownPositionRows::Row r = ShownPositionRows::fetch();
    QFETCH(bool, manager);
    const QString shownText = manager ? r.managerText : r.dialogText;
    // The expected texts are fixed strings, so the number format must not follow the locale of the
    // machine. It has to be set before the dialogs format their numbers.
    QLocale::setDefault(QLocale::c());
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.applyCalibration(1, r.factor, r.offset, QStringLiteral("deg"));
    w.m_pPlot->plot(1)->setCalibUse(r.calibratedShown);
    // A movedFactor of 0 means that signal 2 stays uncalibrated; the check below confirms that its
    // plot then shows raw values.
    if (r.movedFactor != 0.0)
        w.applyCalibration(2, r.movedFactor, 0.0, QStringLiteral("mm"));
    QVERIFY(!w.m_pPlot->plot(2)->calibUse() || r.movedFactor != 0.0);

    // The number left as shown, then 250 typed.
    for (const bool typed : {false, true}) {
        // Both passes start again from one point on signal 1 at 2000 ms with the raw position
        // 1000, so the typed pass does not build on what the first one stored.
        w.m_pPlot->clearAllLabels();
        w.m_pPlot->addLabel(VexaLabel(1u, 2000u, 1000.0, "point", QString(), Qt::red));
        w.m_pActionManageMarkers->setEnabled(true);
        QString field;
        QString unit;
        QString column;
        if (manager) {
            dialogs.push([&](DialogSeam::Request &request) {
                auto *dlg = qobject_cast<MarkersManagerDlg *>(request.dialog);
                dlg->treeWidget->topLevelItem(0)->setSelected(true);
                // The number is read before the signal changes and the unit after it: the first
                // shows how the label was opened, the second what its new signal uses.
                field = dlg->editPosition->text();
                if (r.moved)
                    dlg->comboSignal->setCurrentIndex(r.signal());
                unit = dlg->labelPositionUnit->text();
                if (typed)
                    dlg->editPosition->setText(QStringLiteral("250"));
                dlg->buttonApplyProperties->click();
                column = dlg->treeWidget->topLevelItem(0)->text(5);
                return QVariant(int(QDialog::Accepted));
            });
            dialogs.push(QVariant(int(QMessageBox::Ok))); // "Succesfully updated 1 label(s)!"
            w.onManageMarkers();
            QCOMPARE(column, r.managerColumn(typed ? QStringLiteral("250") : shownText));
        } else {
            // The point is found by its plot and its time: plot 1 at 2.0 s meets the label at 2000
            // ms, although the height given is 0 and not the label's.
            w.preparePlotMenu(1, QPointF(2.0, 0.0));
            QVERIFY(w.m_nMenuLabel != 0);
            dialogs.push([&](DialogSeam::Request &request) {
                auto *dlg = qobject_cast<VexaLabelDlg *>(request.dialog);
                field = dlg->editPosition->text();
                // If the entry cannot be picked, the dialog is rejected and unit stays empty, so
                // the comparisons below fail. QVERIFY cannot be used here, because it returns
                // without a value and this function must return one.
                if (r.moved && !ComboInput::pick(dlg->comboSignal, r.signal()))
                    return QVariant(int(QDialog::Rejected));
                unit = dlg->labelPositionUnit->text();
                if (typed)
                    dlg->editPosition->setText(QStringLiteral("250"));
                dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
                return QVariant(int(QDialog::Accepted));
            });
            w.onEditLabel();
        }
        QCOMPARE(field, shownText);
        QCOMPARE(unit, r.unitText);
        QCOMPARE(w.m_pPlot->labelsList().size(), 1);
        QCOMPARE(w.m_pPlot->labelsList().first().signal(), uint(r.signal()));
        // Typing 250 must store the raw value that shows as 250, while an untouched number must
        // give the row's kept value. For a moved label that is the same number read in the new
        // signal's units.
        QCOMPARE(w.m_pPlot->labelsList().first().position(), typed ? r.stored : r.kept);
    }
}

// The export dialog's answer (name and filter) and the file written.
void TestReviewFrameLabels::exportFile_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    const QString text = "Text file (*.txt)";
    const QString csv = "CSV file (*.csv)";
    const QString all = "All files (*)";
    // A name without a suffix gets that of the chosen filter, so "rec labels" becomes "rec
    // labels.txt" or "rec labels.csv". A typed suffix such as .dat wins over the filter, and "All
    // files (*)" adds nothing.
    QTest::newRow("text, suggested") << text << "rec labels" << "rec labels.txt";
    QTest::newRow("csv, suggested") << csv << "rec labels" << "rec labels.csv";
    QTest::newRow("csv, own suffix") << csv << "out.dat" << "out.dat";
    QTest::newRow("all files, as typed") << all << "out" << "out";
}

void TestReviewFrameLabels::exportFile()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    for (const VexaLabel &l : timeLines(2))
        w.m_pPlot->addLabel(l);
    const QDir dir(f.dir.path());
    QVERIFY(w.m_pActionExportMarkers->isEnabled());
    dialogs.push(DialogAnswers::fileWithFilter(dir.filePath(typed), filter));
    w.onExportMarkers();
    QCOMPARE(dialogs.requests().size(), 1);
    const DialogSeam::Request &r = dialogs.requests().first();
    QCOMPARE(r.kind, DialogSeam::Request::SaveFile);
    QCOMPARE(r.title, QStringLiteral("Select destination file"));
    QCOMPARE(r.dir, dir.filePath(QStringLiteral("rec labels")));
    QCOMPARE(r.filter, QStringLiteral("Text file (*.txt);;CSV file (*.csv);;All files (*)"));
    QCOMPARE(r.selectedFilter, QStringLiteral("Text file (*.txt)"));
    QCOMPARE(w.m_sLabelExportFilter, filter);
    // The file must hold exactly the label table in the local 8-bit encoding, whichever filter was
    // chosen.
    QCOMPARE(QString::fromLocal8Bit(fileBytes(dir.filePath(written))),
             LabelExport::table(w.m_pPlot->labelsList()));

    // Asked again the next time, the last filter is offered first; an existing
    // file is replaced only after a Yes.
    dialogs.push(QVariant(dir.filePath(written)));
    dialogs.push(QVariant(int(QMessageBox::No)));
    // The extra label tells the two versions of the file apart: its name must be missing after the
    // No and present after the Yes.
    w.m_pPlot->addLabel(VexaLabel(9000u, "more", QString(), Qt::red));
    w.onExportMarkers();
    QCOMPARE(dialogs.requests().at(1).selectedFilter, filter);
    QCOMPARE(dialogs.requests().at(2).text,
             QStringLiteral("The file %1 already exists! Would you like to overwrite it?")
                 .arg(written));
    QVERIFY(!fileBytes(dir.filePath(written)).contains("more"));
    dialogs.push(QVariant(dir.filePath(written)));
    dialogs.push(QVariant(int(QMessageBox::Yes)));
    w.onExportMarkers();
    QVERIFY(fileBytes(dir.filePath(written)).contains("more"));
}

void TestReviewFrameLabels::exportRefusals_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message"); // "" none
    QTest::addColumn<int>("error"); // the system's reason, the box's detail
    QTest::newRow("cancelled") << ""
                               << "" << 0;
    // The %1 is replaced by the full path in the test. The error numbers are ENOENT for a folder
    // that does not exist and EFBIG for a file that would grow past the size limit.
    QTest::newRow("folder missing") << "missing/out.txt"
                                    << "Failed to open file %1" << ENOENT;
    QTest::newRow("write fails") << "full.txt"
                                 << "Failed to write file %1" << EFBIG;
}

void TestReviewFrameLabels::exportRefusals()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(int, error);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    const QString path = answer.isEmpty() ? QString() : f.dir.filePath(answer);
    const bool full = answer == QLatin1String("full.txt");
    if (full) {
        // An existing export, and more labels than fit under the size limit.
        QVERIFY(writeFileBytes(path, "earlier export\n"));
        // The name alone has 26 characters, so 2000 rows come to more than 52000 bytes, far above
        // the limit of 4096.
        for (uint i = 0; i < 2000; ++i)
            w.m_pPlot->addLabel(VexaLabel(i, "a label with a longer name", QString(), Qt::red));
        dialogs.push(QVariant(path));
        dialogs.push(QVariant(int(QMessageBox::Yes)));
    } else {
        dialogs.push(QVariant(path));
    }
    // Answers the failure box. In the cancelled row it stays unused, and the count of one request
    // below shows that no box came up.
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    // The limit is set just before the export and removed right after it, so that it does not
    // affect the file work of the test itself.
    std::unique_ptr<FileSizeLimit> limit(full ? new FileSizeLimit(4096) : nullptr);
    w.onExportMarkers();
    limit.reset();
    if (full) {
        QCOMPARE(dialogs.requests().size(), 3);
        QCOMPARE(dialogs.requests().at(2).text, message.arg(path));
        QCOMPARE(dialogs.requests().at(2).detail, QString::fromLocal8Bit(strerror(error)));
        // A failed write must leave the earlier export as it was, and the listing below shows that
        // no partial file with a similar name stays behind in the folder.
        QCOMPARE(fileBytes(path), QByteArray("earlier export\n"));
        QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("full*")}, QDir::Files),
                 QStringList({"full.txt"}));
        return;
    }
    if (message.isEmpty()) {
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(w.m_sLabelExportFilter, QStringLiteral("Text file (*.txt)"));
    } else {
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(dialogs.requests().at(1).text, message.arg(path));
        QCOMPARE(dialogs.requests().at(1).detail, QString::fromLocal8Bit(strerror(error)));
        QCOMPARE(dialogs.requests().at(1).icon, QMessageBox::Warning);
        QCOMPARE(dialogs.requests().at(1).title, w.windowTitle());
    }
}

// The data file is the window's input: no label file or export replaces it.
void TestReviewFrameLabels::dataFileIsNeverAnOutput()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.m_pPlot->addLabel(VexaLabel(1000u, "L", QString(), Qt::red));
    // Enabled by hand so that the refusal can be seen to leave the labels unsaved.
    w.m_pActionSaveMarkers->setEnabled(true);
    const QByteArray before = fileBytes(f.path);
    // Named through another path to the same file.
    const QString other = f.dir.filePath(QStringLiteral("./sub/../rec.vexa"));
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("sub")));
    const QString refusal = QStringLiteral(
        "The file %1 is the data file shown in this window and cannot be overwritten.");

    dialogs.push(QVariant(other));
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    w.onSaveMarkersAs();
    QCOMPARE(dialogs.requests().size(), 2); // refused before any overwrite question
    QCOMPARE(dialogs.requests().last().text, refusal.arg(other));
    QVERIFY(w.m_pActionSaveMarkers->isEnabled());
    QVERIFY(w.m_sLabelsFileName.isEmpty());

    dialogs.push(DialogAnswers::fileWithFilter(other, QStringLiteral("All files (*)")));
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    w.onExportMarkers();
    QCOMPARE(dialogs.requests().size(), 4);
    QCOMPARE(dialogs.requests().last().text, refusal.arg(other));
    // Checked after both attempts: neither saving the labels nor exporting them changed a byte of
    // the recording.
    QCOMPARE(fileBytes(f.path), before);
}

// A label file of another recording may name signals this file lacks.
void TestReviewFrameLabels::labelsOfAnotherRecording()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    const QString labels = f.dir.filePath(QStringLiteral("other.lab"));
    // The window has the signals 0 to 2, so 7, 3 and 9 lie outside it. There is one label of each
    // kind: a point, a time line and a period.
    QVERIFY(VexaLabel::save(labels, {VexaLabel(7u, 4000u, 12.0, "far point", QString(), Qt::red),
                                     VexaLabel(3u, 5000u, "far line", QString(), Qt::red),
                                     VexaLabel(9u, 2000u, 6000u, "far period", QString(),
                                               Qt::red)}));
    dialogs.push(QVariant(labels));
    w.onLoadMarkers();
    QCOMPARE(w.m_pPlot->labelsList().size(), 3);
    // Drawing, moving the mouse across the plot, switching to point mode and preparing the menu
    // have no checks of their own. They must simply get through with labels whose signal has no
    // plot.
    w.m_pPlot->redraw(true);
    for (int x = 0; x < w.m_pPlot->width(); x += 7)
        MouseInput::move(w.m_pPlot, QPoint(x, f.at(1, 4.0).y()));
    w.buttonModePoint->click();
    w.preparePlotMenu(1, QPointF(4.0, 0.0));

    // The label dialog opens on it, offering no signal.
    w.m_nMenuLabel = 1;
    // Starts at 0, a valid entry, so that the expected -1 can only come from the dialog.
    int signalShown = 0;
    dialogs.push([&](DialogSeam::Request &r) {
        signalShown = qobject_cast<VexaLabelDlg *>(r.dialog)->comboSignal->currentIndex();
        return QVariant(int(QDialog::Rejected));
    });
    w.onEditLabel();
    QCOMPARE(signalShown, -1);
    QCOMPARE(w.m_pPlot->label(1).signal(), 7u);

    QStringList signalTexts;
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<MarkersManagerDlg *>(r.dialog);
        // A signal the recording lacks has no name to show, so its column holds the bare number.
        for (int i = 0; i < dlg->treeWidget->topLevelItemCount(); ++i)
            signalTexts << dlg->treeWidget->topLevelItem(i)->text(4);
        // Applies the properties to all three labels with the fields untouched, which must not
        // move them to a signal that exists.
        dlg->treeWidget->selectAll();
        dlg->buttonApplyProperties->click();
        return QVariant(int(QDialog::Accepted));
    });
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    w.onManageMarkers();
    // Sorted because the manager lists by time, which gives 9, 7, 3 for 2000, 4000 and 5000 ms.
    signalTexts.sort();
    QCOMPARE(signalTexts, QStringList({"3", "7", "9"}));
    QList<uint> signalIndexes;
    for (const VexaLabel &l : w.m_pPlot->labelsList())
        signalIndexes << l.signal();
    std::sort(signalIndexes.begin(), signalIndexes.end());
    QCOMPARE(signalIndexes, QList<uint>({3u, 7u, 9u}));

    const QString exported = f.dir.filePath(QStringLiteral("far.txt"));
    dialogs.push(QVariant(exported));
    w.onExportMarkers();
    const QString text = QString::fromLocal8Bit(fileBytes(exported));
    // The row keeps the foreign signal: after the empty description and the red colour come
    // position 12, signal 7 and time 4000 ms. The text starts at a semicolon, so the row number is
    // left open.
    QVERIFY(text.contains(QStringLiteral(";point;far point;;#ff0000;12.000000;7;4000;1\n")));
}

// Provides main() with the application object that the widgets need. The moc output is included
// below because the class is declared in a source file and not in a header.
QTEST_MAIN(TestReviewFrameLabels)
#include "tst_reviewframelabels.moc"
