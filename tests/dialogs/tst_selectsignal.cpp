/*
 * Checks a list dialog whose rows are tab-separated texts, each with an integer identifier that
 * callers get back for the chosen rows. The tests set up the header, column flags and selection
 * mode, add rows, then select through the tree items, the buttons or simulated mouse input.
 * Identifiers are stored in the items, so they have to survive any reordering by sorting, and much
 * of the code compares shown order with identifiers. Most tests need no running dialog; those that
 * send mouse events show the window first, because positions depend on its layout.
 */
#include "dialoganswers.h"
#include "selectsignal.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// Rows and selection of the signal selection list.
class TestSelectSignal : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other test slots. The default locale is set for the whole
    // process, and the Polish order expected in headerClickSortsAndKeepsIdentifiers() depends on
    // it.
    void initTestCase();
    void withoutHeaderOneItemColumn();
    void rowsSplitIntoColumns_data();
    void rowsSplitIntoColumns();
    void addItemsRestartsIdentifiers();
    void selectedIds_data();
    void selectedIds();
    void singleSelection();
    void singleSelectionDoubleClickAccepts();
    void noSelectionGivesMinusOne();
    void okBelowMinimumWarns();
    void multiSelection();
    void dataFileShowsGroup();
    void sorting_data();
    void sorting();
    void headerClickSortsAndKeepsIdentifiers();
    void emptyHeaderKeepsColumnFlags();

private:
    // Looked up by object name and type; the result is used without a null check, so the name must
    // stay the same as in the dialog.
    static QTreeWidget *list(SelectSignal &dlg) { return dlg.findChild<QTreeWidget *>("list"); }
    static QPushButton *button(SelectSignal &dlg, const char *name)
    {
        return dlg.findChild<QPushButton *>(name);
    }
    // Sorting a QTreeWidget reorders its top-level items, so index i means the i-th row as shown,
    // not as added.
    static QStringList column(QTreeWidget *tree, int col)
    {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(col);
        return texts;
    }
    // Reads the identifiers from column 0 in shown order. Set against column(), this tells whether
    // they moved together with their rows.
    static QList<int> ids(QTreeWidget *tree)
    {
        QList<int> result;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            result << tree->topLevelItem(i)->data(0, SelectSignalItem::IdRole).toInt();
        return result;
    }
};

void TestSelectSignal::initTestCase()
{
    // Text columns follow the collation of the user's language.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}

void TestSelectSignal::withoutHeaderOneItemColumn()
{
    SelectSignal dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Signals selection"));
    // Without setHeader() there is no column at all until the first row arrives; adding it creates
    // a single column titled Item.
    QCOMPARE(list(dlg)->columnCount(), 0);
    dlg.addItem(QStringLiteral("EOG left\t3"));
    QCOMPARE(list(dlg)->columnCount(), 1);
    QCOMPARE(list(dlg)->headerItem()->text(0), QStringLiteral("Item"));
    // One column: the separator does not split the row.
    QCOMPARE(column(list(dlg), 0), QStringList {"EOG left\t3"});
}

void TestSelectSignal::rowsSplitIntoColumns_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<bool>("oneByOne");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("lastColumn");
    QTest::addColumn<QList<int>>("ids");

    const QStringList three {"Name", "Rate", "Unit"};
    // With three columns a row must split into exactly three parts. "bad\t1" has two and
    // "x\ty\tz\tw" has four, so both are dropped. "Gyro\t100\t" ends in a tab, which gives an
    // empty third part, so it is kept and gets identifier 1.
    const QStringList rows {"EOG\t200\tuV", "bad\t1", "Gyro\t100\t", "x\ty\tz\tw", "Mic\t8000\tmV"};
    // Dropped rows: addItem identifiers still follow list positions, addItems count added rows.
    QTest::newRow("addItem") << three << true << rows << QStringList {"uV", "", "mV"}
                             << QList<int> {0, 1, 2};
    QTest::newRow("addItems") << three << false << rows << QStringList {"uV", "", "mV"}
                              << QList<int> {0, 1, 2};
    QTest::newRow("one column keeps separators")
        << QStringList {"Signal"} << false << QStringList {"a\tb", "c"} << QStringList {"a\tb", "c"}
        << QList<int> {0, 1};
    // With two columns, a lone tab gives two empty parts and is kept, while two tabs give three
    // parts and the row is dropped. That leaves two rows, both with an empty last column.
    QTest::newRow("empty parts kept")
        << QStringList {"A", "B"} << true << QStringList {"\t", "\t\t", "x\t"}
        << QStringList {"", ""} << QList<int> {0, 1};
}

void TestSelectSignal::rowsSplitIntoColumns()
{
    QFETCH(QStringList, header);
    QFETCH(bool, oneByOne);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, lastColumn);
    QFETCH(QList<int>, ids);

    SelectSignal dlg;
    dlg.setHeader(header, {});
    if (oneByOne) {
        for (const QString &row : rows)
            dlg.addItem(row);
    } else {
        dlg.addItems(rows);
    }
    QTreeWidget *tree = list(dlg);
    QCOMPARE(tree->columnCount(), header.size());
    QCOMPARE(tree->headerItem()->text(header.size() - 1), header.last());
    QCOMPARE(column(tree, header.size() - 1), lastColumn);
    // The fetched local ids hides the static helper of the same name, hence this->.
    QCOMPARE(this->ids(tree), ids);
}

void TestSelectSignal::addItemsRestartsIdentifiers()
{
    SelectSignal dlg;
    dlg.setSelectionMode(QAbstractItemView::MultiSelection);
    dlg.addItems({"a", "b"});
    dlg.addItems({"c", "d"});
    QCOMPARE(ids(list(dlg)), (QList<int> {0, 1, 0, 1}));
    // isSelected looks at the first row with the identifier.
    list(dlg)->topLevelItem(3)->setSelected(true);
    // Row 3 also carries identifier 1, but row 1 comes first and is not selected, so neither
    // isSelected(1) nor selectedIds() reports it.
    QVERIFY(!dlg.isSelected(1));
    QCOMPARE(dlg.selectedIds(), QList<int>());
    list(dlg)->topLevelItem(1)->setSelected(true);
    QVERIFY(dlg.isSelected(1));
    QVERIFY(!dlg.isSelected(7));
    // Both rows with identifier 1 are selected now, yet it is listed once.
    QCOMPARE(dlg.selectedIds(), QList<int> {1});
}

void TestSelectSignal::selectedIds_data()
{
    QTest::addColumn<int>("sortColumn"); // -1: as added
    QTest::addColumn<QList<int>>("positions"); // rows selected, as shown
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("as added") << -1 << QList<int> {4, 0, 2} << QList<int> {0, 2, 4};
    // Shown by rate: 2 (id 3), 7 (1), 10 (0), 40 (4), 300 (2).
    QTest::newRow("sorted by a number") << 1 << QList<int> {0, 1, 4} << QList<int> {1, 2, 3};
    QTest::newRow("every row") << 0 << QList<int> {0, 1, 2, 3, 4} << QList<int> {0, 1, 2, 3, 4};
    QTest::newRow("none") << 1 << QList<int>() << QList<int>();
}

// The chosen identifiers come back ascending, whatever the rows' order.
void TestSelectSignal::selectedIds()
{
    QFETCH(int, sortColumn);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, expected);
    SelectSignal dlg;
    dlg.setSelectionMode(QAbstractItemView::MultiSelection);
    dlg.setHeader({"Name", "Rate"}, {true, false});
    dlg.addItems({"e\t10", "c\t7", "a\t300", "d\t2", "b\t40"});
    QTreeWidget *tree = list(dlg);
    // Sorting is switched on after the rows are added, so identifiers follow the order of the list
    // above: e is 0 and b is 4.
    if (sortColumn >= 0) {
        dlg.setSortingEnabled(true);
        tree->sortByColumn(sortColumn, Qt::AscendingOrder);
    }
    // Positions count shown rows, not identifiers. In rate order, positions 0, 1 and 4 hit
    // identifiers 3, 1 and 2, which must come back as 1, 2, 3.
    for (int row : positions)
        tree->topLevelItem(row)->setSelected(true);
    QCOMPARE(dlg.selectedIds(), expected);
    for (int id = 0; id < 5; ++id)
        QCOMPARE(dlg.isSelected(id), expected.contains(id));
}

void TestSelectSignal::singleSelection()
{
    SelectSignal dlg;
    dlg.setCommand(QStringLiteral("Select the signal to export"));
    dlg.setHeader({"Name", "Rate"}, {true, false});
    dlg.addItems({"EOG\t200", "Mic\t8000", "Light\t1"});
    QTreeWidget *tree = list(dlg);
    QCOMPARE(tree->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(button(dlg, "buttonSelectAll")->isHidden());
    QVERIFY(button(dlg, "buttonClearSelection")->isHidden());
    QCOMPARE(dlg.findChild<QLabel *>("labelCommand")->text(),
             QStringLiteral("Select the signal to export"));
    // Nothing preselected, OK waits for a choice.
    QVERIFY(!tree->currentItem());
    QVERIFY(tree->selectedItems().isEmpty());
    QPushButton *ok = button(dlg, "buttonOk");
    QVERIFY(!ok->isEnabled());

    tree->topLevelItem(1)->setSelected(true);
    QVERIFY(ok->isEnabled());
    // A spy records emissions from its construction on, so it has to exist before the click.
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    ok->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The selection can still be read after the dialog has been accepted.
    QCOMPARE(dlg.selectedSignal(), 1);
    QVERIFY(dlg.isSelected(1));
    QVERIFY(!dlg.isSelected(0));

    tree->clearSelection();
    QVERIFY(!ok->isEnabled());
}

void TestSelectSignal::singleSelectionDoubleClickAccepts()
{
    SelectSignal dlg;
    dlg.addItems({"EOG", "Mic", "Light"});
    dlg.show();
    QTreeWidget *tree = list(dlg);
    // The item rectangle used for the click position depends on the layout, so the window must be
    // on screen before it is computed.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QPoint at = tree->visualItemRect(tree->topLevelItem(2)).center();
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    // The single click selects the row, so the double click finds a selection to accept. The whole
    // sequence must accept once, not once per click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dlg.selectedSignal(), 2);

    // In multi-selection mode a double click only toggles rows.
    SelectSignal multi;
    multi.setSelectionMode(QAbstractItemView::MultiSelection);
    multi.addItems({"EOG", "Mic"});
    multi.show();
    QVERIFY(QTest::qWaitForWindowExposed(&multi));
    QSignalSpy multiAccepted(&multi, &QDialog::accepted);
    QTreeWidget *multiTree = list(multi);
    QTest::mouseDClick(multiTree->viewport(), Qt::LeftButton, {},
                       multiTree->visualItemRect(multiTree->topLevelItem(0)).center());
    QCOMPARE(multiAccepted.count(), 0);
}

void TestSelectSignal::noSelectionGivesMinusOne()
{
    SelectSignal dlg;
    dlg.addItems({"EOG", "Mic"});
    // Has to come before the call. Qt Test then expects exactly this text and fails the test if
    // the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, "SelectSignal::selectedSignal() - no signal selected!");
    QCOMPARE(dlg.selectedSignal(), -1);
}

void TestSelectSignal::okBelowMinimumWarns()
{
    // No answer is queued here; the message box request is recorded all the same, and its contents
    // are checked below.
    DialogAnswers answers;
    SelectSignal dlg;
    dlg.addItems({"EOG", "Mic"});
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    // A double click on a row that is not selected reaches OK with nothing selected.
    emit list(dlg)->itemDoubleClicked(list(dlg)->topLevelItem(0), 0);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(answers.requests().size(), 1);
    const DialogSeam::Request &r = answers.requests().first();
    QCOMPARE(r.icon, QMessageBox::Warning);
    QCOMPARE(r.title, QStringLiteral("Signals selection"));
    QCOMPARE(r.text, QStringLiteral("At least 1 items must be selected!"));
    QCOMPARE(r.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestSelectSignal::multiSelection()
{
    SelectSignal dlg;
    dlg.setSelectionMode(QAbstractItemView::MultiSelection);
    dlg.addItems({"EOG", "Mic", "Light"});
    QTreeWidget *tree = list(dlg);
    QCOMPARE(tree->selectionMode(), QAbstractItemView::MultiSelection);
    QPushButton *all = button(dlg, "buttonSelectAll");
    QPushButton *clear = button(dlg, "buttonClearSelection");
    QPushButton *ok = button(dlg, "buttonOk");
    QVERIFY(!all->isHidden());
    QVERIFY(!clear->isHidden());
    QVERIFY(!ok->isEnabled());

    // The button selects through the tree, so OK becomes enabled by the same rule as for a
    // selection made by hand, and clearing disables it again.
    all->click();
    QVERIFY(ok->isEnabled());
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    ok->click();
    QCOMPARE(accepted.count(), 1);
    for (int id = 0; id < 3; ++id)
        QVERIFY(dlg.isSelected(id));

    clear->click();
    QVERIFY(!ok->isEnabled());
    QVERIFY(!dlg.isSelected(0));

    // Back to single selection: buttons hidden again.
    dlg.setSelectionMode(QAbstractItemView::SingleSelection);
    QVERIFY(all->isHidden());
    QVERIFY(clear->isHidden());

    QSignalSpy rejected(&dlg, &QDialog::rejected);
    button(dlg, "buttonCancel")->click();
    QCOMPARE(rejected.count(), 1);
}

void TestSelectSignal::dataFileShowsGroup()
{
    SelectSignal dlg;
    QWidget *group = dlg.findChild<QWidget *>("groupFile");
    QWidget *line = dlg.findChild<QWidget *>("lineSep");
    QVERIFY(group->isHidden());
    QVERIFY(line->isHidden());
    dlg.setDataFile(QStringLiteral("/data/rec01.vexa"));
    QVERIFY(!group->isHidden());
    QVERIFY(!line->isHidden());
    QCOMPARE(dlg.findChild<QLabel *>("labelFile")->text(), QStringLiteral("/data/rec01.vexa"));
    // An empty name undoes the earlier call: the file group and its separator line are hidden
    // again.
    dlg.setDataFile(QString());
    QVERIFY(group->isHidden());
    QVERIFY(line->isHidden());
}

void TestSelectSignal::sorting_data()
{
    QTest::addColumn<QList<bool>>("textColumns");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("sorted");

    // As numbers, 2 comes before 10, and x takes the place of 0, between -3 and 1.5. As text, 10
    // comes before 2, because the first characters decide.
    const QStringList numbers {"10", "2", "x", "1.5", "-3"};
    QTest::newRow("number column")
        << QList<bool> {false} << numbers << QStringList {"-3", "x", "1.5", "2", "10"};
    QTest::newRow("text column") << QList<bool> {true} << numbers
                                 << QStringList {"-3", "1.5", "10", "2", "x"};
    QTest::newRow("no flags sort as text")
        << QList<bool>() << numbers << QStringList {"-3", "1.5", "10", "2", "x"};
}

void TestSelectSignal::sorting()
{
    QFETCH(QList<bool>, textColumns);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, sorted);

    SelectSignal dlg;
    // A flag of true marks a text column and false a number column; a column without a flag counts
    // as text.
    dlg.setHeader({"Value"}, textColumns);
    dlg.setSortingEnabled(true);
    dlg.addItems(rows);
    QTreeWidget *tree = list(dlg);
    tree->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(column(tree, 0), sorted);
    tree->sortByColumn(0, Qt::DescendingOrder);
    // No two of the values compare equal, so descending order must be the exact mirror of
    // ascending order.
    std::reverse(sorted.begin(), sorted.end());
    QCOMPARE(column(tree, 0), sorted);
}

void TestSelectSignal::headerClickSortsAndKeepsIdentifiers()
{
    SelectSignal dlg;
    dlg.setHeader({"Name", "Rate"}, {true, false});
    dlg.setSortingEnabled(true);
    dlg.addItems({"mapa\t10", "łódź\t2", "Lato\t300"});
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTreeWidget *tree = list(dlg);
    QHeaderView *header = tree->header();
    // sectionViewportPosition() gives the section's left edge in viewport coordinates, the same
    // system the click on the viewport uses. The 5 pixels move the point inside the section.
    const auto clickSection = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, 5));
    };

    clickSection(1);
    QCOMPARE(tree->sortColumn(), 1);
    // A click on a section may leave either order, so a descending one is flipped by a second
    // click; the expected lists below are ascending.
    if (header->sortIndicatorOrder() == Qt::DescendingOrder)
        clickSection(1);
    QCOMPARE(column(tree, 1), (QStringList {"2", "10", "300"}));
    // Rates 2, 10 and 300 belong to the rows added second, first and third, hence identifiers 1, 0
    // and 2.
    QCOMPARE(ids(tree), (QList<int> {1, 0, 2}));
    // The chosen row keeps its identifier whatever the order.
    tree->topLevelItem(2)->setSelected(true);
    QCOMPARE(dlg.selectedSignal(), 2);

    clickSection(0);
    QCOMPARE(tree->sortColumn(), 0);
    if (header->sortIndicatorOrder() == Qt::DescendingOrder)
        clickSection(0);
    // Polish order: l before ł before m, whatever the letter case.
    QCOMPARE(column(tree, 0), (QStringList {"Lato", "łódź", "mapa"}));
    QCOMPARE(ids(tree), (QList<int> {2, 1, 0}));
}

void TestSelectSignal::emptyHeaderKeepsColumnFlags()
{
    SelectSignal dlg;
    dlg.setHeader({"Rate", "Name"}, {false, true});
    // An empty header takes the columns away but also leaves the flags passed with it unused, so
    // column 0 keeps false from the first call. Were the new true taken over, 10 would come before
    // 2 below.
    dlg.setHeader({}, {true, true});
    QTreeWidget *tree = list(dlg);
    QCOMPARE(tree->columnCount(), 0);
    dlg.setSortingEnabled(true);
    dlg.addItems({"10", "2"});
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Item"));
    tree->sortByColumn(0, Qt::AscendingOrder);
    // Still a number column.
    QCOMPARE(column(tree, 0), (QStringList {"2", "10"}));
}

// The class uses Q_OBJECT in a .cpp file, so its moc output has to be included below, where the
// class is already complete.
QTEST_MAIN(TestSelectSignal)
#include "tst_selectsignal.moc"
